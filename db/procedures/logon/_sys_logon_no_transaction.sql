CREATE OR REPLACE PROCEDURE _sys_logon_no_transaction()
  NO SQL SQL SECURITY DEFINER
  -- Refuses (SQLSTATE 45000) a logon or session call made inside the
  -- caller's transaction, an XA transaction too, or with autocommit off.
  -- The server has no autonomous transactions: a try taken inside the
  -- caller's transaction would be undone by its ROLLBACK (guesses without a
  -- trace), and the session rows it wrote would stay locked until the caller
  -- ends it (other stations' logons waiting). Outside a transaction every
  -- statement of the routine is committed as it ends.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  IF @@in_transaction <> 0 OR @@autocommit = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Logowania i sesji programu nie obsługuje się wewnątrz transakcji. Transakcję trzeba najpierw zakończyć.';
  END IF;
END
