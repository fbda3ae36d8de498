CREATE OR REPLACE FUNCTION _opng_placeholder_alive(p_session BIGINT, p_connection BIGINT UNSIGNED, p_run BIGINT,
                                                   p_at DATETIME)
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- 1 while the session that wrote a placeholder header (or took an editing
  -- lock) at p_at is open: of this server run, and its logon session alive
  -- (_ng_e_session_alive) or, written without one, its connection still
  -- there. A note of run 0 was written before this run drew its number (a
  -- connection without a logon, before the run's first logon or sweep): it
  -- is of this run when it was written after the server started, else of
  -- an earlier run that never drew one.
BEGIN
  DECLARE v_run BIGINT DEFAULT IFNULL((SELECT run_key FROM @AUTH@._server_run WHERE id = 1), 0);
  IF p_run IS NULL THEN
    RETURN 0;
  END IF;
  IF p_run <> v_run THEN
    IF p_run <> 0 OR p_session IS NOT NULL OR p_at IS NULL
       OR p_at < _sys_now() - INTERVAL (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS
                                         WHERE VARIABLE_NAME = 'UPTIME') SECOND THEN
      RETURN 0;
    END IF;
  END IF;
  IF p_session IS NOT NULL THEN
    RETURN _ng_e_session_alive(p_session);
  END IF;
  RETURN EXISTS (SELECT 1 FROM information_schema.PROCESSLIST WHERE ID = p_connection);
END
