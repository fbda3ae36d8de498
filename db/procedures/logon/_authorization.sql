CREATE OR REPLACE PROCEDURE _authorization(
  IN p_action VARCHAR(64),
  IN p_session VARCHAR(64),
  IN p_params TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT,
  IN p_par7 TEXT,
  IN p_mode VARCHAR(32))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The logon by salted digests. T is the salt of _db_globals '_SLT_#', S the
  -- session key that _sessions_APP 'NEW' gave.
  --   'LOG:#Login,#Pswd' (S, "&S.ID=S&U.L#=..&U.P#=..&A.ID#=.."): logs the
  --     NEW session S on; digests MD5(T+S+MD5(x)), the application digest
  --     MD5(T+S+application id) of a known application. A password that must
  --     be changed leaves the session waiting for the change (PSWD.CHANGE).
  --   'LOG:#UserGUID' (S, "&S.ID=S&U.G#=MD5(T+S+MD5(user GUID))&A.ID#=.."):
  --     only on the connection of S, after its password was changed in it.
  --   'AUTH.SESSION:#Login,#Pswd' (S, "&S.ID=S&U.L#=..&U.P#=..&"): checks a
  --     login and password within the logged session S.
  --   'AUTH:#Login,#Pswd' (NULL, "&U.L#=MD5(T+MD5(login))&U.P#=..&"): checks a
  --     login and password without a session.
  -- Every check counts the account's tries (_sys_logon_verify). One row:
  -- Msg_Warning, IS_Warning, logon_tries, GUID, Verify_Status, Verify_OK, Msg,
  -- log_USER, log_USER_GUID.
BEGIN
  DECLARE v_salt TEXT DEFAULT _sys_logon_global('_SLT_#', '');
  DECLARE v_max INT DEFAULT CAST(_sys_logon_global('LOGON.Max.Tries', '3') AS INT);
  DECLARE v_sha CHAR(64) DEFAULT SHA2(IFNULL(p_session, ''), 256);
  DECLARE v_state VARCHAR(20) DEFAULT NULL;
  DECLARE v_conn BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_session_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_session_login VARCHAR(64) DEFAULT NULL;
  DECLARE v_status VARCHAR(64) DEFAULT 'ERR.Session';
  DECLARE v_msg TEXT DEFAULT 'Sesja logowania jest nieznana lub została zakończona.';
  DECLARE v_tries INT DEFAULT v_max;
  DECLARE v_ok INT DEFAULT 0;
  DECLARE v_account VARCHAR(38) DEFAULT NULL;
  DECLARE v_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_login VARCHAR(50) DEFAULT NULL;
  DECLARE v_guid VARCHAR(64) DEFAULT '';
  DECLARE v_app_ok INT DEFAULT 0;
  DECLARE v_err TEXT;

  IF p_session IS NOT NULL THEN
    SELECT state, connection_id, osobaGUID, login INTO v_state, v_conn, v_session_osoba, v_session_login
      FROM _db_logons WHERE session_key_sha = v_sha AND closed_at IS NULL LIMIT 1;
  END IF;
  -- A known application: its digest under the same salt and session.
  SELECT COUNT(*) INTO v_app_ok FROM _db_applications
   WHERE _sys_logon_md5(CONCAT(v_salt, IFNULL(p_session, ''), app_id)) = LOWER(IFNULL(_sys_url_param(p_params, 'A.ID#'), ''));

  IF p_action = 'LOG:#Login,#Pswd' THEN
    IF IFNULL(v_state, '') <> 'NEW' OR IFNULL(_sys_url_param(p_params, 'S.ID'), '') <> p_session THEN
      SET v_status = 'ERR.Session';
    ELSEIF v_app_ok = 0 THEN
      SET v_status = 'ERR.App.ID', v_msg = 'Nieznany identyfikator aplikacji. Logowanie odrzucone.';
    ELSE
      CALL _sys_logon_verify(CONCAT(v_salt, p_session), _sys_url_param(p_params, 'U.L#'),
                             _sys_url_param(p_params, 'U.P#'), v_status, v_msg, v_tries, v_account, v_osoba, v_login);
      IF v_status = 'OK' THEN
        SET v_ok = 1, v_guid = p_session;
        UPDATE _db_logons SET state = 'LOGGED', osobaGUID = v_osoba, login = v_login,
               connection_id = CONNECTION_ID(), last_seen = NOW()
         WHERE session_key_sha = v_sha;
        UPDATE _user_accounts SET last_logon = NOW() WHERE GUID = v_account;
      ELSEIF v_status IN ('ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD') THEN
        SET v_guid = p_session;
        UPDATE _db_logons SET state = 'PSWD.CHANGE', osobaGUID = v_osoba, login = v_login,
               connection_id = CONNECTION_ID(), last_seen = NOW()
         WHERE session_key_sha = v_sha;
      ELSE
        SET v_login = NULL, v_osoba = NULL;
      END IF;
    END IF;

  ELSEIF p_action = 'LOG:#UserGUID' THEN
    IF v_state = 'PSWD.CHANGED' AND v_conn = CONNECTION_ID() AND _sys_url_param(p_params, 'S.ID') = p_session
       AND v_app_ok > 0
       AND _sys_logon_md5(CONCAT(v_salt, p_session, _sys_logon_md5(v_session_osoba))) = LOWER(IFNULL(_sys_url_param(p_params, 'U.G#'), ''))
    THEN
      SET v_ok = 1, v_status = 'OK', v_msg = '', v_guid = p_session, v_osoba = v_session_osoba,
          v_login = v_session_login;
      UPDATE _db_logons SET state = 'LOGGED', last_seen = NOW() WHERE session_key_sha = v_sha;
      UPDATE _user_accounts SET last_logon = NOW() WHERE osobaGUID = v_session_osoba;
    ELSE
      SET v_status = 'ERR.Session',
          v_msg = 'Logowanie po zmianie hasła jest możliwe tylko w sesji, w której hasło zmieniono.';
    END IF;

  ELSEIF p_action = 'AUTH.SESSION:#Login,#Pswd' THEN
    IF v_state = 'LOGGED' AND _sys_url_param(p_params, 'S.ID') = p_session THEN
      CALL _sys_logon_verify(CONCAT(v_salt, p_session), _sys_url_param(p_params, 'U.L#'),
                             _sys_url_param(p_params, 'U.P#'), v_status, v_msg, v_tries, v_account, v_osoba, v_login);
    END IF;
    SET v_ok = v_status IN ('OK', 'ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD');

  ELSEIF p_action = 'AUTH:#Login,#Pswd' THEN
    CALL _sys_logon_verify(v_salt, _sys_url_param(p_params, 'U.L#'), _sys_url_param(p_params, 'U.P#'),
                           v_status, v_msg, v_tries, v_account, v_osoba, v_login);
    SET v_ok = v_status IN ('OK', 'ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD');

  ELSE
    SET v_err = CONCAT('Nieznana akcja procedury _authorization: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;

  IF v_ok = 0 THEN
    SET v_login = IF(v_status IN ('ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD'), v_login, NULL);
    SET v_osoba = IF(v_status IN ('ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD'), v_osoba, NULL);
  END IF;
  SELECT '' AS Msg_Warning, 0 AS IS_Warning, v_tries AS logon_tries, v_guid AS GUID, v_status AS Verify_Status,
         v_ok AS Verify_OK, v_msg AS Msg, IFNULL(v_login, '') AS log_USER, IFNULL(v_osoba, '') AS log_USER_GUID;
END
