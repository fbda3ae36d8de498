CREATE OR REPLACE PROCEDURE _authorization(
  IN p_action VARCHAR(64),
  IN p_session TEXT,
  IN p_params TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT,
  IN p_par7 TEXT,
  IN p_mode VARCHAR(32))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The logon by digests bound to the session. T is the salt of the globals
  -- '_SLT_#', S the session's secret that _sessions_APP 'NEW' answered (it
  -- travels in no statement), H = SHA-256(S) names the session, V the
  -- account's verifier (_sys_logon_verifier: salted per account). Every
  -- parameter text ends with the proof of _sys_logon_session, so that a copy
  -- of a call replays nowhere. The three credential checks carry besides
  -- "&U.X#=" the login's MD5, zero-padded to 32 bytes and enciphered with
  -- SHA-256(S "|login|"); a call whose U.X# is not that of its U.L# is
  -- refused before anything is compared (it keys the tries of a login no
  -- account has, see _sys_logon_verify).
  --   'LOG:#Login,#Pswd' (H, "&S.ID=H&U.L#=MD5(T+S+MD5(login))
  --     &U.P#=SHA256(T+S+V)&A.ID#=MD5(T+S+application id)&N=..&P#=.."): logs
  --     the NEW session of this connection on. A password that must be
  --     changed leaves the session waiting for the change (PSWD.CHANGE).
  --   'LOG:#UserGUID' (H, "&S.ID=H&U.G#=MD5(T+S+MD5(user GUID))&A.ID#=..
  --     &N=..&P#=.."): after the password was changed in the session.
  --   'AUTH.SESSION:#Login,#Pswd' (H, "&S.ID=H&U.L#=..&U.P#=..&N=..&P#=.."):
  --     checks a login and password within the logged session.
  --   'AUTH:#Login,#Pswd' (NULL, "&U.L#=..&U.P#=..&S.ID=H&N=..&P#=.."):
  --     checks a login and password with the digests of the logged session of
  --     this connection (the idle lock and the administrator mode).
  -- A logon that reaches LOGGED makes the session's database account
  -- (_sys_logon_account): the answer names it in log_DB_USER and carries its
  -- password enciphered with the session's secret in log_DB_PSWD; the
  -- station reconnects with it, since its own account runs the logon
  -- routines and nothing else.
  -- Every check takes a try of the account (_sys_logon_verify); a call inside
  -- a transaction is refused (_sys_logon_no_transaction), so no ROLLBACK
  -- gives a try back. One row:
  -- Msg_Warning, IS_Warning, logon_tries, GUID, Verify_Status, Verify_OK, Msg,
  -- log_USER, log_USER_GUID, log_USER_ADMIN (the verified account is an
  -- administrator), log_DB_USER and log_DB_PSWD (empty but after a logon).
BEGIN
  DECLARE v_salt TEXT DEFAULT _sys_logon_global('_SLT_#', '');
  DECLARE v_max INT DEFAULT _sys_logon_int('LOGON.Max.Tries', 3);
  DECLARE v_handle TEXT DEFAULT IF(p_session IS NULL, _sys_url_param(p_params, 'S.ID'), p_session);
  DECLARE v_idn BIGINT DEFAULT NULL;
  DECLARE v_state VARCHAR(20) DEFAULT NULL;
  DECLARE v_key VARCHAR(38) DEFAULT NULL;
  DECLARE v_session_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_session_login VARCHAR(64) DEFAULT NULL;
  DECLARE v_status VARCHAR(64) DEFAULT 'ERR.Session';
  DECLARE v_msg TEXT DEFAULT 'Sesja logowania jest nieznana lub została zakończona.';
  DECLARE v_tries INT DEFAULT v_max;
  DECLARE v_ok INT DEFAULT 0;
  DECLARE v_admin INT DEFAULT 0;
  DECLARE v_account VARCHAR(38) DEFAULT NULL;
  DECLARE v_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_login VARCHAR(50) DEFAULT NULL;
  DECLARE v_guid VARCHAR(64) DEFAULT '';
  DECLARE v_app_ok INT DEFAULT 0;
  DECLARE v_err TEXT;
  DECLARE v_station CHAR(64) DEFAULT NULL;
  DECLARE v_db_user VARCHAR(128) DEFAULT '';
  DECLARE v_db_password CHAR(64) DEFAULT '';
  DECLARE v_x CHAR(64) DEFAULT NULL;
  DECLARE v_login_md5 CHAR(32) DEFAULT NULL;

  IF p_action NOT IN ('LOG:#Login,#Pswd', 'LOG:#UserGUID', 'AUTH.SESSION:#Login,#Pswd', 'AUTH:#Login,#Pswd') THEN
    SET v_err = CONCAT('Nieznana akcja procedury _authorization: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;
  CALL _sys_logon_no_transaction();
  IF IFNULL(_sys_url_param(p_params, 'S.ID'), '') = IFNULL(v_handle, '') THEN
    CALL _sys_logon_session(p_action, v_handle, p_params, 0, v_idn, v_state, v_session_osoba, v_session_login, v_key);
  END IF;
  IF v_idn IS NOT NULL THEN
    -- The station: the workstation account and host the server
    -- authenticated the session's opening as, and what that opening named
    -- (claimed, not proven).
    SELECT SHA2(CONCAT_WS('|', station_account, host, host_name, mac_address), 256) INTO v_station
      FROM @AUTH@._db_logons WHERE idn = v_idn;
    SELECT COUNT(*) INTO v_app_ok FROM @AUTH@._db_applications
     WHERE _sys_logon_md5(CONCAT(v_salt, v_key, app_id)) = LOWER(IFNULL(_sys_url_param(p_params, 'A.ID#'), ''));
    -- The login's MD5, enciphered with the session's secret, must be that
    -- of the login digest: it keys the tries of a login no account has.
    SET v_x = _sys_logon_xor(LOWER(IFNULL(_sys_url_param(p_params, 'U.X#'), '')),
                             SHA2(CONCAT(v_key, '|login|'), 256));
    IF v_x IS NOT NULL AND RIGHT(v_x, 32) = REPEAT('0', 32)
       AND _sys_logon_md5(CONCAT(v_salt, v_key, LEFT(v_x, 32))) = LOWER(IFNULL(_sys_url_param(p_params, 'U.L#'), ''))
    THEN
      SET v_login_md5 = LEFT(v_x, 32);
    END IF;
  END IF;

  IF p_action = 'LOG:#Login,#Pswd' THEN
    IF IFNULL(v_state, '') <> 'NEW' THEN
      SET v_status = 'ERR.Session';
    ELSEIF v_app_ok = 0 THEN
      SET v_status = 'ERR.App.ID', v_msg = 'Nieznany identyfikator aplikacji. Logowanie odrzucone.';
    ELSEIF v_login_md5 IS NULL THEN
      SET v_status = 'ERR.Session', v_msg = 'Niepoprawne wywołanie logowania.';
    ELSE
      CALL _sys_logon_verify(CONCAT(v_salt, v_key), _sys_url_param(p_params, 'U.L#'),
                             _sys_url_param(p_params, 'U.P#'), v_status, v_msg, v_tries, v_account, v_osoba, v_login,
                             v_station, v_login_md5);
      IF v_status IN ('OK', 'ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD') THEN
        -- A verified logon: the station goes on with the session's account
        -- or the user types a new password, so the gate's short idle time
        -- (_sys_gate_connection) gives way to the server's own.
        SET SESSION wait_timeout = @@GLOBAL.wait_timeout;
      END IF;
      IF v_status = 'OK' THEN
        SET v_ok = 1, v_guid = v_key;
        UPDATE @AUTH@._db_logons SET state = 'LOGGED', osobaGUID = v_osoba, login = v_login, last_seen = _sys_now()
         WHERE idn = v_idn;
        UPDATE @AUTH@._user_accounts SET last_logon = _sys_now(), home_station = v_station WHERE GUID = v_account;
        CALL _sys_logon_account(v_idn, v_key, v_db_user, v_db_password);
      ELSEIF v_status IN ('ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD') THEN
        SET v_guid = v_key;
        UPDATE @AUTH@._db_logons SET state = 'PSWD.CHANGE', osobaGUID = v_osoba, login = v_login, last_seen = _sys_now()
         WHERE idn = v_idn;
      END IF;
    END IF;

  ELSEIF p_action = 'LOG:#UserGUID' THEN
    IF v_state = 'PSWD.CHANGED' AND v_app_ok > 0
       AND _sys_logon_md5(CONCAT(v_salt, v_key, _sys_logon_md5(v_session_osoba)))
           = LOWER(IFNULL(_sys_url_param(p_params, 'U.G#'), ''))
    THEN
      SET v_ok = 1, v_status = 'OK', v_msg = '', v_guid = v_key, v_osoba = v_session_osoba,
          v_login = v_session_login;
      UPDATE @AUTH@._db_logons SET state = 'LOGGED', last_seen = _sys_now() WHERE idn = v_idn;
      UPDATE @AUTH@._user_accounts SET last_logon = _sys_now(), home_station = v_station WHERE osobaGUID = v_session_osoba;
      CALL _sys_logon_account(v_idn, v_key, v_db_user, v_db_password);
    ELSE
      SET v_status = 'ERR.Session',
          v_msg = 'Logowanie po zmianie hasła jest możliwe tylko w sesji, w której hasło zmieniono.';
    END IF;

  ELSEIF v_state = 'LOGGED' AND v_login_md5 IS NULL THEN
    SET v_status = 'ERR.Session', v_msg = 'Niepoprawne wywołanie logowania.';
  ELSEIF v_state = 'LOGGED' THEN
    -- 'AUTH.SESSION:#Login,#Pswd' and 'AUTH:#Login,#Pswd': credentials only.
    CALL _sys_logon_verify(CONCAT(v_salt, v_key), _sys_url_param(p_params, 'U.L#'),
                           _sys_url_param(p_params, 'U.P#'), v_status, v_msg, v_tries, v_account, v_osoba, v_login,
                           v_station, v_login_md5);
    SET v_ok = v_status IN ('OK', 'ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD');
  END IF;

  IF v_ok = 0 AND v_status NOT IN ('ERR.Empty.PSWD', 'ERR.RODO.Need.Change.PSWD') THEN
    SET v_login = NULL, v_osoba = NULL;
  END IF;
  IF v_ok THEN
    SELECT COUNT(*) INTO v_admin FROM @AUTH@._user_accounts WHERE osobaGUID = v_osoba AND Administrator <> 0;
  END IF;
  SELECT '' AS Msg_Warning, 0 AS IS_Warning, v_tries AS logon_tries, v_guid AS GUID, v_status AS Verify_Status,
         v_ok AS Verify_OK, v_msg AS Msg, IFNULL(v_login, '') AS log_USER, IFNULL(v_osoba, '') AS log_USER_GUID,
         IF(v_admin > 0, 1, 0) AS log_USER_ADMIN, v_db_user AS log_DB_USER, v_db_password AS log_DB_PSWD;
END
