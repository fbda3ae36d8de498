CREATE OR REPLACE FUNCTION _sys_logon_int(p_key VARCHAR(64), p_default INT)
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- A whole-number value of the logon schema's globals; the default when it
  -- is missing or not a number.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_value TEXT DEFAULT _sys_logon_global(p_key, '');
  RETURN IF(v_value REGEXP '^[0-9]{1,9}$', CAST(v_value AS INT), p_default);
END
