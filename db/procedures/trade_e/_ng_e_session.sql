CREATE OR REPLACE FUNCTION _ng_e_session()
  RETURNS BIGINT
  READS SQL DATA SQL SECURITY DEFINER
  -- The logon session of this connection: the open logged session of
  -- CONNECTION_ID() in this server run, seen within the idle limit; NULL
  -- without one. Whose an edit copy is and whose message rows are is this
  -- number, never a login or a session variable the client sends. The run's
  -- number is only read here (a logon made it): a routine that may make it
  -- would hold the run's table for every statement that calls this one.
BEGIN
  DECLARE v_idn BIGINT DEFAULT NULL;
  DECLARE v_boot BIGINT DEFAULT NULL;
  DECLARE v_seen_after DATETIME DEFAULT _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE;
  SELECT run_key INTO v_boot FROM @AUTH@._server_run WHERE id = 1;
  SELECT idn INTO v_idn FROM @AUTH@._db_logons
   WHERE connection_id = CONNECTION_ID() AND state = 'LOGGED' AND closed_at IS NULL AND osobaGUID <> ''
     AND server_boot = v_boot AND last_seen >= v_seen_after
   ORDER BY idn DESC LIMIT 1;
  RETURN v_idn;
END
