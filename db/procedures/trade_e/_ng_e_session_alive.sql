CREATE OR REPLACE FUNCTION _ng_e_session_alive(p_session BIGINT)
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- 1 while the logon session is open: logged, not ended, of this server run
  -- and seen within the idle limit (the program marks its session seen every
  -- 30 seconds). A copy of a session that is not alive is stale.
BEGIN
  DECLARE v_boot BIGINT DEFAULT NULL;
  DECLARE v_seen_after DATETIME DEFAULT _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE;
  SELECT run_key INTO v_boot FROM @AUTH@._server_run WHERE id = 1;
  RETURN EXISTS (SELECT 1 FROM @AUTH@._db_logons
                  WHERE idn = p_session AND state = 'LOGGED' AND closed_at IS NULL
                    AND server_boot = v_boot AND last_seen >= v_seen_after);
END
