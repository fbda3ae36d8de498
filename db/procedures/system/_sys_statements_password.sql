CREATE OR REPLACE PROCEDURE _sys_statements_password()
  READS SQL DATA SQL SECURITY DEFINER
  -- The password of the users' statements account, in one row ("Value"),
  -- for a logged session of this connection only; no row otherwise.
BEGIN
  SELECT `Value` FROM @AUTH@._db_globals
   WHERE `Key` = 'STATEMENTS.Password' AND _sys_session_person() IS NOT NULL;
END
