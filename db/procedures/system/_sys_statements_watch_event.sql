CREATE OR REPLACE EVENT _sys_logon_watch_second ON SCHEDULE EVERY 1 SECOND DO CALL _sys_statements_watch()
  -- Every second, where the server's event scheduler runs: a transaction of
  -- a users' statements account that another one waits for ends, and after
  -- a server's start the session accounts of the run before go
  -- (_sys_statements_watch). Made after the routine, so that a load never
  -- runs it before the routine is there.
