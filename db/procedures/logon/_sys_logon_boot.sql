CREATE OR REPLACE FUNCTION _sys_logon_boot()
  RETURNS BIGINT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- When the running server started (Unix time). A session belongs to the
  -- server run it was opened in; connection numbers start again with a new
  -- run. The server's clock gives it to a second, hence the tolerance of the
  -- callers.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_uptime BIGINT DEFAULT 0;
  SELECT CAST(VARIABLE_VALUE AS UNSIGNED) INTO v_uptime FROM information_schema.GLOBAL_STATUS
   WHERE VARIABLE_NAME = 'UPTIME';
  RETURN UNIX_TIMESTAMP() - v_uptime;
END
