CREATE OR REPLACE PROCEDURE _sys_connection_Tool(
  IN p_action VARCHAR(64),
  IN p_par2 TEXT,
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT,
  IN p_par7 TEXT,
  IN p_par8 TEXT,
  IN p_par9 TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'tool/update _db_logons' with 'LogOFF': ends the open sessions of this
  -- connection (the program's log-off, before the session's own LOG OFF),
  -- and drops their database accounts (_sys_logon_accounts).
  -- Refused inside a transaction (_sys_logon_no_transaction).
BEGIN
  DECLARE v_msg VARCHAR(255);
  IF p_action = 'tool/update _db_logons' AND p_par2 = 'LogOFF' THEN
    CALL _sys_logon_no_transaction();
    UPDATE @AUTH@._db_logons SET state = 'OFF', closed_at = _sys_now()
     WHERE connection_id = CONNECTION_ID() AND closed_at IS NULL;
    CALL _sys_logon_accounts();
  ELSE
    SET v_msg = CONCAT('Nieznana akcja procedury _sys_connection_Tool: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
END
