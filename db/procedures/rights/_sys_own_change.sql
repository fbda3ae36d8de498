CREATE OR REPLACE PROCEDURE _sys_own_change(IN p_in_transaction_text VARCHAR(200))
  READS SQL DATA SQL SECURITY DEFINER
  -- The opening of a routine that makes its change in one transaction of
  -- its own for the session's logged person: refused inside the caller's
  -- open transaction (whose ROLLBACK would undo the change and its log row)
  -- with the routine's own text, and on a connection with no program
  -- session.
BEGIN
  IF @@in_transaction OR NOT @@autocommit THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = p_in_transaction_text;
  END IF;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
END
