CREATE OR REPLACE FUNCTION _sys_logon_global(p_key VARCHAR(64), p_default TEXT)
  RETURNS TEXT
  READS SQL DATA SQL SECURITY DEFINER
  -- A value of the logon schema's globals, the default when the key is
  -- missing or empty.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_value TEXT DEFAULT NULL;
  SELECT `Value` INTO v_value FROM @AUTH@._db_globals WHERE `Key` = p_key LIMIT 1;
  RETURN IF(IFNULL(v_value, '') = '', p_default, v_value);
END
