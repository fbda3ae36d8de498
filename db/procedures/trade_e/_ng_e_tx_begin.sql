CREATE OR REPLACE PROCEDURE _ng_e_tx_begin(OUT p_own TINYINT)
  NO SQL SQL SECURITY INVOKER
  -- A step of the edit copy called outside a transaction makes its
  -- statements one READ COMMITTED transaction (p_own 1: the caller commits
  -- it, or rolls it back on an error). Its reads of the copy then hold no
  -- gap between this session's rows and another session's, where that
  -- session adds its own rows; a step inside the caller's transaction runs
  -- in it (p_own 0).
BEGIN
  IF @@in_transaction OR NOT @@autocommit THEN
    SET p_own = 0;
  ELSE
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET p_own = 1;
  END IF;
END
