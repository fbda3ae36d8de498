CREATE OR REPLACE FUNCTION _opng_rejestr_osoba()
  RETURNS VARCHAR(38)
  READS SQL DATA SQL SECURITY DEFINER
  -- The person of this connection's logged program session, as
  -- _sys_session_person finds it, for the operations register's views.
  -- It only reads (the server run's number a logon has drawn), so the views
  -- can be read inside a read-only transaction too, as the registers read
  -- their changed rows; before any logon of this server run there is no
  -- run number and so no person.
BEGIN
  DECLARE v_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_seen_after DATETIME DEFAULT _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE;
  SELECT l.osobaGUID INTO v_osoba FROM @AUTH@._db_logons l JOIN @AUTH@._server_run r ON r.id = 1 AND r.run_key = l.server_boot
   WHERE l.connection_id = CONNECTION_ID() AND l.state = 'LOGGED' AND l.closed_at IS NULL AND l.osobaGUID <> ''
     AND l.last_seen >= v_seen_after
   ORDER BY l.idn DESC LIMIT 1;
  RETURN v_osoba;
END
