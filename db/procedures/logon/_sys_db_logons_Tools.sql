CREATE OR REPLACE PROCEDURE _sys_db_logons_Tools(
  IN p_action VARCHAR(64),
  IN p_session_key TEXT,
  IN p_int INT,
  IN p_mode VARCHAR(32),
  IN p_par1 TEXT,
  IN p_par2 TEXT,
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Actions on a session, named by the SHA-256 of its secret, with the
  -- call's proof in the fifth argument ("&N=..&P#=..", _sys_logon_session):
  --   'CHECK.stability': the session is alive on this connection; after a
  --     reconnect it moves here from its lost connection (within the idle
  --     time). An unproven call changes nothing and raises nothing (the
  --     client never reads the answer).
  --   'INFO': one row of the logged user's data on the session's own
  --     connection, none otherwise.
  --   'LOG OFF': ends the session (others of the same user stay), also from
  --     a new connection when the session's own was lost, and drops its
  --     database account (_sys_logon_accounts).
  --   'PING': the main window's keep-alive on the session's own connection
  --     (proof in the fifth argument): marks the session seen. An unproven
  --     call changes nothing and raises nothing.
  -- The older protocol's 'INSERT' and 'LOG ON' are refused: they carried
  -- the password inside the statement. Inside a transaction (whose locks on
  -- the session's row would last until the caller ends it) 'CHECK.stability'
  -- and 'PING' do nothing, and 'INFO' and 'LOG OFF' are refused
  -- (_sys_logon_no_transaction).
BEGIN
  DECLARE v_idn BIGINT DEFAULT NULL;
  DECLARE v_state VARCHAR(20);
  DECLARE v_osoba VARCHAR(38);
  DECLARE v_login VARCHAR(64);
  DECLARE v_key VARCHAR(38);
  DECLARE v_msg VARCHAR(255);
  IF p_action IN ('CHECK.stability', 'PING') AND (@@in_transaction <> 0 OR @@autocommit = 0) THEN
    SET v_idn = NULL;
  ELSEIF p_action = 'CHECK.stability' THEN
    CALL _sys_logon_session(p_action, p_session_key, p_par1, 1, v_idn, v_state, v_osoba, v_login, v_key);
    IF v_idn IS NOT NULL THEN
      UPDATE @AUTH@._db_logons SET last_seen = _sys_now(), connection_id = CONNECTION_ID() WHERE idn = v_idn;
    END IF;
  ELSEIF p_action = 'INFO' THEN
    CALL _sys_logon_no_transaction();
    CALL _sys_logon_session(p_action, p_session_key, p_par1, 0, v_idn, v_state, v_osoba, v_login, v_key);
    SELECT s.osobaGUID AS log_user_GUID, IFNULL(o.ugrpGUID, '') AS UgrpGUID,
           IFNULL(NULLIF(TRIM(CONCAT_WS(' ', o.Imie1, o.Nazwisko)), ''), s.login) AS User_Name,
           IFNULL(o.Nazwisko, '') AS Nazwisko, IFNULL(o.Imie1, '') AS Imie1, IFNULL(o.Imie2, '') AS Imie2,
           TRIM(CONCAT_WS(' ', o.Imie1, NULLIF(o.Imie2, ''))) AS Imiona, IFNULL(o.Stanowisko, '') AS Stanowisko,
           a.user_type AS user_type, a.Administrator AS Administrator, IFNULL(o.Nazwa_Dzialu, '') AS Nazwa_Dzialu,
           IFNULL(o.Dzial, '') AS Dzial, s.session_key AS GUID, CAST(s.connection_id AS CHAR) AS Con_ID
      FROM @AUTH@._db_logons s
      JOIN @AUTH@._user_accounts a ON a.osobaGUID = s.osobaGUID
      LEFT JOIN @AUTH@.osoby o ON o.GUID = s.osobaGUID
     WHERE s.idn = v_idn AND s.state = 'LOGGED' AND s.closed_at IS NULL
     LIMIT 1;
  ELSEIF p_action = 'PING' THEN
    CALL _sys_logon_session(p_action, p_session_key, p_par1, 0, v_idn, v_state, v_osoba, v_login, v_key);
    IF v_idn IS NOT NULL THEN
      UPDATE @AUTH@._db_logons SET last_seen = _sys_now() WHERE idn = v_idn;
    END IF;
  ELSEIF p_action = 'LOG OFF' THEN
    CALL _sys_logon_no_transaction();
    CALL _sys_logon_session(p_action, p_session_key, p_par1, 1, v_idn, v_state, v_osoba, v_login, v_key);
    UPDATE @AUTH@._db_logons SET state = 'OFF', closed_at = _sys_now() WHERE idn = v_idn;
    CALL _sys_logon_accounts();
  ELSEIF p_action IN ('INSERT', 'LOG ON') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Serwer nie obsługuje starszego protokołu logowania. Potrzebna jest nowsza wersja programu.';
  ELSE
    SET v_msg = CONCAT('Nieznana akcja procedury _sys_db_logons_Tools: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
END
