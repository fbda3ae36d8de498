CREATE OR REPLACE PROCEDURE _sessions_APP(
  IN p_action VARCHAR(64),
  IN p_session VARCHAR(64),
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT,
  IN p_station MEDIUMTEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'NEW' (station text "&log_HOST=..&log_HOST_NAME=..&log_MACADDRESS=..
  -- &log_APPNAME=..&log_APP_ID=..&log_APP_VER=..&" in the last argument):
  -- opens a session of this connection in state NEW and answers its secret
  -- in "GUID", a braced GUID of 128 random bits. The answer is the only way
  -- the secret leaves the server: calls name the session by the secret's
  -- SHA-256 and prove it (_sys_logon_session). Nobody is logged on by it. A
  -- station value longer than its column, or with characters the code page
  -- lacks, is refused. The sessions of this connection that nobody logged on
  -- go (a connection holds one logon in progress), and the sweep deletes
  -- the sessions no one can use any more. Refused inside a transaction
  -- (_sys_logon_no_transaction).
  -- 'Check.and.SET.Client.Session' (the session's handle, the proof
  -- "&N=..&P#=.." in the third argument): the main window's keep-alive on the
  -- session's own connection; marks the session seen.
  -- 'rec.Do_Info' (the handle, the verb 'DO.SLEEP' or 'DO.WAKE.UP', the proof
  -- in the fourth argument, proven for the action "rec.Do_Info:<verb>"): the
  -- station's idle lock falls asleep or wakes up; asleep_since shows it.
  -- Both act only on a logged session of this connection; an unproven call
  -- changes nothing and raises nothing (the client never reads an answer),
  -- and so does a call inside a transaction, which would keep the session's
  -- row locked until the caller ends it (the program's timer may fire while
  -- a long save holds its transaction open).
BEGIN
  DECLARE v_hex CHAR(32);
  DECLARE v_key VARCHAR(38);
  DECLARE v_err TEXT;
  DECLARE v_idn BIGINT DEFAULT NULL;
  DECLARE v_run BIGINT DEFAULT NULL;
  DECLARE v_state VARCHAR(20);
  DECLARE v_osoba VARCHAR(38);
  DECLARE v_login VARCHAR(64);
  DECLARE v_secret VARCHAR(38);
  DECLARE v_host TEXT CHARACTER SET utf8mb4 DEFAULT IFNULL(_sys_url_param(p_station, 'log_HOST'), '');
  DECLARE v_host_name TEXT CHARACTER SET utf8mb4 DEFAULT IFNULL(_sys_url_param(p_station, 'log_HOST_NAME'), '');
  DECLARE v_mac TEXT CHARACTER SET utf8mb4 DEFAULT IFNULL(_sys_url_param(p_station, 'log_MACADDRESS'), '');
  DECLARE v_app_name TEXT CHARACTER SET utf8mb4 DEFAULT IFNULL(_sys_url_param(p_station, 'log_APPNAME'), '');
  DECLARE v_app_id TEXT CHARACTER SET utf8mb4 DEFAULT IFNULL(_sys_url_param(p_station, 'log_APP_ID'), '');
  DECLARE v_app_ver TEXT CHARACTER SET utf8mb4 DEFAULT IFNULL(_sys_url_param(p_station, 'log_APP_VER'), '');
  IF p_action = 'NEW' THEN
    CALL _sys_logon_no_transaction();
    CALL _sys_logon_check_text('log_HOST', v_host, 255);
    CALL _sys_logon_check_text('log_HOST_NAME', v_host_name, 255);
    CALL _sys_logon_check_text('log_MACADDRESS', v_mac, 64);
    CALL _sys_logon_check_text('log_APPNAME', v_app_name, 255);
    CALL _sys_logon_check_text('log_APP_ID', v_app_id, 255);
    CALL _sys_logon_check_text('log_APP_VER', v_app_ver, 64);
    DELETE FROM @AUTH@._db_logons WHERE connection_id = CONNECTION_ID() AND state <> 'LOGGED';
    CALL _sys_logon_sweep();
    -- The run's number is drawn here, by the first logon of a server run
    -- only: drawing writes the run table and waits for every statement
    -- that reads it.
    SET v_run = _sys_logon_run();
    IF v_run IS NULL THEN
      SET v_run = _sys_logon_boot();
    END IF;
    SET v_hex = UPPER(HEX(RANDOM_BYTES(16)));
    SET v_key = CONCAT('{', SUBSTRING(v_hex, 1, 8), '-', SUBSTRING(v_hex, 9, 4), '-', SUBSTRING(v_hex, 13, 4), '-',
                       SUBSTRING(v_hex, 17, 4), '-', SUBSTRING(v_hex, 21, 12), '}');
    INSERT INTO @AUTH@._db_logons (session_key_sha, session_key, server_boot, connection_id, state, host,
                                   station_account, host_name, mac_address, app_name, app_id, app_ver, started_at,
                                   last_seen)
    VALUES (SHA2(v_key, 256), v_key, v_run, CONNECTION_ID(), 'NEW', v_host, USER(), v_host_name, v_mac,
            v_app_name, v_app_id, v_app_ver, _sys_now(), _sys_now());
    SELECT v_key AS GUID;
  ELSEIF @@in_transaction <> 0 OR @@autocommit = 0 THEN
    IF p_action NOT IN ('Check.and.SET.Client.Session', 'rec.Do_Info') THEN
      SET v_err = CONCAT('Nieznana akcja procedury _sessions_APP: ', LEFT(IFNULL(p_action, 'NULL'), 64));
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
    END IF;
  ELSEIF p_action = 'Check.and.SET.Client.Session' THEN
    CALL _sys_logon_session(p_action, p_session, p_par3, 0, v_idn, v_state, v_osoba, v_login, v_secret);
    IF v_idn IS NOT NULL AND v_state = 'LOGGED' THEN
      UPDATE @AUTH@._db_logons SET last_seen = _sys_now() WHERE idn = v_idn;
    END IF;
  ELSEIF p_action = 'rec.Do_Info' THEN
    IF IFNULL(p_par3, '') NOT IN ('DO.SLEEP', 'DO.WAKE.UP') THEN
      SET v_err = CONCAT('Nieznana czynność rec.Do_Info: ', LEFT(IFNULL(p_par3, 'NULL'), 64));
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
    END IF;
    CALL _sys_logon_session(CONCAT(p_action, ':', p_par3), p_session, p_par4, 0, v_idn, v_state, v_osoba, v_login,
                            v_secret);
    IF v_idn IS NOT NULL AND v_state = 'LOGGED' THEN
      UPDATE @AUTH@._db_logons SET asleep_since = IF(p_par3 = 'DO.SLEEP', _sys_now(), NULL), last_seen = _sys_now()
       WHERE idn = v_idn;
    END IF;
  ELSE
    SET v_err = CONCAT('Nieznana akcja procedury _sessions_APP: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;
END
