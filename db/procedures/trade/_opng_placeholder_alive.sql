CREATE OR REPLACE FUNCTION _opng_placeholder_alive(p_session BIGINT, p_connection BIGINT UNSIGNED, p_run BIGINT)
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- 1 while the session that wrote a placeholder header is open: of this
  -- server run, and its logon session alive (_ng_e_session_alive) or,
  -- written without one, its connection still there. A placeholder noted
  -- while the run had no number yet (0: before the run's first logon or
  -- sweep drew it) is judged by its session or connection alone, so the
  -- sweep that draws the number does not take it for one of an earlier run.
BEGIN
  IF p_run IS NULL OR (p_run <> 0 AND p_run <> IFNULL((SELECT run_key FROM @AUTH@._server_run WHERE id = 1), 0)) THEN
    RETURN 0;
  END IF;
  IF p_session IS NOT NULL THEN
    RETURN _ng_e_session_alive(p_session);
  END IF;
  RETURN EXISTS (SELECT 1 FROM information_schema.PROCESSLIST WHERE ID = p_connection);
END
