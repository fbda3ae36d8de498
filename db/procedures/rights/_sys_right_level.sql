CREATE OR REPLACE FUNCTION _sys_right_level(p_miejsce TEXT CHARACTER SET utf8mb4)
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- The level of the caller's session person on a right key
  -- (_sys_logon_level); 0 without a logged session, and for a key that
  -- does not fit the keys' column (never cut to a shorter key).
BEGIN
  IF CHAR_LENGTH(p_miejsce) > 50
     OR CONVERT(CONVERT(p_miejsce USING cp1250) USING utf8mb4) COLLATE utf8mb4_bin <> p_miejsce COLLATE utf8mb4_bin THEN
    RETURN 0;
  END IF;
  RETURN _sys_logon_level(_sys_session_person(), p_miejsce);
END
