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
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Actions on the session of a key:
  --   'CHECK.stability': the session is alive on this connection; an unknown
  --     key changes nothing (the client never reads the answer).
  --   'INFO': one row of the logged user's data, none unless logged on.
  --   'LOG OFF': ends the session (others of the same user stay).
  -- The older protocol's 'INSERT', 'LOG ON' and 'PING' are refused: it
  -- carried the password inside the statement.
BEGIN
  DECLARE v_sha CHAR(64) DEFAULT SHA2(IFNULL(p_session_key, ''), 256);
  DECLARE v_msg VARCHAR(255);
  IF p_action = 'CHECK.stability' THEN
    UPDATE _db_logons
       SET last_seen = NOW(), connection_id = CONNECTION_ID()
     WHERE session_key_sha = v_sha AND closed_at IS NULL;
  ELSEIF p_action = 'INFO' THEN
    SELECT s.osobaGUID AS log_user_GUID, IFNULL(o.ugrpGUID, '') AS UgrpGUID,
           IFNULL(NULLIF(TRIM(CONCAT_WS(' ', o.Imie1, o.Nazwisko)), ''), s.login) AS User_Name,
           IFNULL(o.Nazwisko, '') AS Nazwisko, IFNULL(o.Imie1, '') AS Imie1, IFNULL(o.Imie2, '') AS Imie2,
           TRIM(CONCAT_WS(' ', o.Imie1, NULLIF(o.Imie2, ''))) AS Imiona, IFNULL(o.Stanowisko, '') AS Stanowisko,
           a.user_type AS user_type, a.Administrator AS Administrator, IFNULL(o.Nazwa_Dzialu, '') AS Nazwa_Dzialu,
           IFNULL(o.Dzial, '') AS Dzial, p_session_key AS GUID, CAST(s.connection_id AS CHAR) AS Con_ID
      FROM _db_logons s
      JOIN _user_accounts a ON a.osobaGUID = s.osobaGUID
      LEFT JOIN osoby o ON o.GUID = s.osobaGUID
     WHERE s.session_key_sha = v_sha AND s.state = 'LOGGED' AND s.closed_at IS NULL
     LIMIT 1;
  ELSEIF p_action = 'LOG OFF' THEN
    UPDATE _db_logons SET state = 'OFF', closed_at = NOW()
     WHERE session_key_sha = v_sha AND closed_at IS NULL;
  ELSEIF p_action IN ('INSERT', 'LOG ON', 'PING') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Serwer nie obsługuje starszego protokołu logowania. Potrzebna jest nowsza wersja programu.';
  ELSE
    SET v_msg = CONCAT('Nieznana akcja procedury _sys_db_logons_Tools: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
END
