CREATE OR REPLACE PROCEDURE _sys_logon_session(
  IN p_action VARCHAR(64),
  IN p_handle TEXT,
  IN p_params TEXT,
  IN p_other_connection TINYINT,
  OUT o_idn BIGINT,
  OUT o_state VARCHAR(20),
  OUT o_osoba VARCHAR(38),
  OUT o_login VARCHAR(64),
  OUT o_key VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Finds the open session that a call names and checks the call's proof.
  -- The call names the session by the SHA-256 of its secret (p_handle) and
  -- ends its parameter text with "&N=<n>&P#=<proof>": proof = SHA-256 of
  -- secret "|" action "|" CONNECTION_ID() "|" n "|" the text before "&N=",
  -- and n above every n the session took before. So a call copied from the
  -- process list or the server's log proves nothing on another connection,
  -- nor again on its own. The session must belong to this server run, must
  -- have been seen within 'LOGON.Session.Idle.Minutes' (a session idle past
  -- it has ended, on a live connection too), and must belong to this
  -- connection unless p_other_connection allows another one (taking the
  -- session over after a reconnect, or closing it).
  -- o_idn is NULL when the call is not proven.
  -- Internal: used by the logon procedures only (not granted).
proc: BEGIN
  DECLARE v_pos INT DEFAULT LOCATE('&N=', IFNULL(p_params, ''));
  DECLARE v_n TEXT DEFAULT IFNULL(_sys_url_param(p_params, 'N'), '');
  DECLARE v_proof TEXT DEFAULT LOWER(IFNULL(_sys_url_param(p_params, 'P#'), ''));
  DECLARE v_idn BIGINT DEFAULT NULL;
  DECLARE v_conn BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_boot BIGINT DEFAULT 0;
  DECLARE v_seen DATETIME DEFAULT NULL;
  DECLARE v_state VARCHAR(20);
  DECLARE v_osoba VARCHAR(38);
  DECLARE v_login VARCHAR(64);
  DECLARE v_key VARCHAR(38);
  SET o_idn = NULL, o_state = NULL, o_osoba = NULL, o_login = NULL, o_key = NULL;
  IF IFNULL(p_handle, '') NOT REGEXP '^[0-9a-f]{64}$' OR v_pos = 0 OR v_n NOT REGEXP '^[0-9]{1,18}$'
     OR v_proof NOT REGEXP '^[0-9a-f]{64}$' THEN
    LEAVE proc;
  END IF;
  SELECT idn, connection_id, server_boot, last_seen, state, osobaGUID, login, session_key
    INTO v_idn, v_conn, v_boot, v_seen, v_state, v_osoba, v_login, v_key
    FROM @AUTH@._db_logons WHERE session_key_sha = p_handle AND closed_at IS NULL LIMIT 1;
  IF v_idn IS NULL OR v_key = '' THEN
    LEAVE proc;
  END IF;
  IF NOT (v_boot <=> _sys_logon_run())
     OR v_seen < _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE THEN
    UPDATE @AUTH@._db_logons SET state = 'OFF', closed_at = _sys_now() WHERE idn = v_idn AND closed_at IS NULL;
    LEAVE proc;
  END IF;
  IF IFNULL(v_conn, 0) <> CONNECTION_ID() AND NOT p_other_connection THEN
    LEAVE proc;
  END IF;
  IF SHA2(CONCAT(v_key, '|', p_action, '|', CONNECTION_ID(), '|', v_n, '|', LEFT(p_params, v_pos - 1)), 256)
     <> v_proof THEN
    LEAVE proc;
  END IF;
  -- The counter moves once: of two calls with the same n only one passes.
  UPDATE @AUTH@._db_logons SET last_n = CAST(v_n AS UNSIGNED), last_seen = _sys_now()
   WHERE idn = v_idn AND last_n < CAST(v_n AS UNSIGNED) AND closed_at IS NULL;
  IF ROW_COUNT() = 1 THEN
    SET o_idn = v_idn, o_state = v_state, o_osoba = v_osoba, o_login = v_login, o_key = v_key;
  END IF;
END
