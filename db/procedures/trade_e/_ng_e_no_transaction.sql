CREATE OR REPLACE PROCEDURE _ng_e_no_transaction()
  NO SQL SQL SECURITY INVOKER
  -- The copy's start and its apply are one transaction of their own: a call
  -- inside the caller's transaction (or XA transaction, or with autocommit
  -- off) is refused, so the caller can neither roll a part of it back nor
  -- have its own work committed by it.
BEGIN
  IF @@in_transaction OR NOT @@autocommit THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operacji na kopii edycyjnej nie można wykonać wewnątrz otwartej transakcji.';
  END IF;
END
