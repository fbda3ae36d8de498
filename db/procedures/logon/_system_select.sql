CREATE OR REPLACE PROCEDURE _system_select(
  IN p_action VARCHAR(64),
  IN p_par2 TEXT,
  IN p_par3 TEXT)
  READS SQL DATA SQL SECURITY DEFINER
  -- 'INIT': the logon parameters of the database in one row:
  -- Sys_INPUT_SALT_Hash (the salt of the logon digests), Sys_Owner,
  -- Sys_Logon_Ver (the logon protocol version).
BEGIN
  DECLARE v_err TEXT;
  IF p_action = 'INIT' THEN
    SELECT _sys_logon_global('_SLT_#', '') AS Sys_INPUT_SALT_Hash, _sys_logon_global('Owner', '') AS Sys_Owner,
           _sys_logon_global('LOGON.Ver', '2.15') AS Sys_Logon_Ver;
  ELSE
    SET v_err = CONCAT('Nieznana akcja procedury _system_select: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;
END
