CREATE OR REPLACE FUNCTION _rozrach_held(p_guid VARCHAR(38))
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- 1 when the document's editing lock (opng.LockFlag) stands and was taken
  -- by another connection whose session is still open (_opng_locks,
  -- _opng_placeholder_alive): its editor will write the document again, so
  -- its settlement is not changed under it.
BEGIN
  DECLARE v_flag DATETIME DEFAULT NULL;
  DECLARE v_session BIGINT DEFAULT NULL;
  DECLARE v_connection BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_run BIGINT DEFAULT NULL;
  DECLARE v_at DATETIME DEFAULT NULL;
  SELECT LockFlag INTO v_flag FROM @AUTH@.opng WHERE GUID = p_guid LIMIT 1;
  IF IFNULL(YEAR(v_flag), 0) = 0 THEN
    RETURN 0;
  END IF;
  SELECT session_idn, connection_id, server_run, locked_at INTO v_session, v_connection, v_run, v_at
    FROM @AUTH@._opng_locks WHERE GUID = p_guid;
  IF v_connection IS NULL OR v_connection = CONNECTION_ID() THEN
    RETURN 0;
  END IF;
  IF v_session IS NOT NULL AND v_session <=> _ng_e_session() THEN
    RETURN 0;
  END IF;
  RETURN _opng_placeholder_alive(v_session, v_connection, v_run, v_at);
END
