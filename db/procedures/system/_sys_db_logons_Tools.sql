CREATE OR REPLACE PROCEDURE _sys_db_logons_Tools(
  IN p_action VARCHAR(64),
  IN p_session_key VARCHAR(255),
  IN p_int INT,
  IN p_mode VARCHAR(32),
  IN p_par1 TEXT,
  IN p_par2 TEXT,
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_msg VARCHAR(255);
  IF p_action = 'CHECK.stability' THEN
    -- The session is alive; an unknown key changes nothing (the client
    -- never reads the answer).
    UPDATE sys_db_logons
       SET last_seen = NOW(), connection_id = CONNECTION_ID()
     WHERE session_key_sha = SHA2(p_session_key, 256) AND closed_at IS NULL;
  ELSE
    SET v_msg = CONCAT('Nieznana akcja procedury _sys_db_logons_Tools: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
END
