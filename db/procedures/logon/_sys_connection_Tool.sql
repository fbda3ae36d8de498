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
  -- 'tool/Select active connections' with 'SELECT' as the fourth argument:
  -- the persons logged on now (open sessions of this server run seen within
  -- the idle limit), one row each: Zalogowany_na (the name, else the
  -- login), Ile_logowan_na (his sessions), Aplikacje, USER_CALL (the login),
  -- LAST_USED_AT (logged on since), INFO_MEMO (program and times of each
  -- session; the station, its address and network card only of the caller's
  -- own sessions, since they name a station to the logon's lock-out). Only
  -- for a caller with a logged session: the gate's account alone learns
  -- nothing of who works.
BEGIN
  DECLARE v_msg VARCHAR(255);
  DECLARE v_self VARCHAR(38);
  IF p_action = 'tool/update _db_logons' AND p_par2 = 'LogOFF' THEN
    CALL _sys_logon_no_transaction();
    UPDATE @AUTH@._db_logons SET state = 'OFF', closed_at = _sys_now()
     WHERE connection_id = CONNECTION_ID() AND closed_at IS NULL;
    CALL _sys_logon_accounts();
  ELSEIF p_action = 'tool/Select active connections' AND p_par4 = 'SELECT' THEN
    SET v_self = _sys_session_person();
    IF v_self IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    SELECT LEFT(IFNULL(NULLIF(TRIM(CONCAT(MAX(o.Nazwisko), ' ', MAX(o.Imie1))), ''), l.login), 100) AS Zalogowany_na,
           COUNT(*) AS Ile_logowan_na,
           LEFT(IFNULL(GROUP_CONCAT(DISTINCT NULLIF(l.app_name, '') ORDER BY l.app_name SEPARATOR ', '), ''), 255)
             AS Aplikacje,
           LEFT(l.login, 50) AS USER_CALL,
           MIN(l.started_at) AS LAST_USED_AT,
           GROUP_CONCAT(CONCAT(IF(l.osobaGUID = v_self,
                                  CONCAT('Stanowisko: ', l.host_name, ' [', l.host, '], karta sieciowa: ', l.mac_address,
                                         '\r\n'), ''),
                               'Program: ', l.app_name, ' ', l.app_ver,
                               '\r\nZalogowany od: ', DATE_FORMAT(l.started_at, '%Y-%m-%d %H:%i:%s'),
                               ', ostatnio: ', DATE_FORMAT(l.last_seen, '%Y-%m-%d %H:%i:%s'))
                        ORDER BY l.started_at SEPARATOR '\r\n\r\n') AS INFO_MEMO
      FROM @AUTH@._db_logons l LEFT JOIN @AUTH@.osoby o ON o.GUID = l.osobaGUID
     WHERE l.state = 'LOGGED' AND l.closed_at IS NULL AND l.osobaGUID <> '' AND l.server_boot = _sys_logon_run()
       AND l.last_seen >= _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE
     GROUP BY l.osobaGUID, l.login
     ORDER BY Zalogowany_na;
  ELSE
    SET v_msg = CONCAT('Nieznana akcja procedury _sys_connection_Tool: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
END
