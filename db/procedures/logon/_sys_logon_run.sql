CREATE OR REPLACE FUNCTION _sys_logon_run()
  RETURNS BIGINT
  READS SQL DATA SQL SECURITY DEFINER
  -- The number of the running server run as _sys_logon_boot() draws it, or
  -- NULL before the first logon of the run has drawn it (no session can
  -- belong to the run then). Triggers and functions read it here: a routine
  -- that may write the MEMORY table _server_run makes every statement that
  -- reaches it take that table's lock for writing for the statement's whole
  -- length, so all stations' statements would queue behind one that waits
  -- for a row lock. A read takes the table's shared lock only.
  -- Internal (not granted).
BEGIN
  RETURN (SELECT run_key FROM @AUTH@._server_run WHERE id = 1);
END
