CREATE OR REPLACE FUNCTION _sys_session_person()
  RETURNS VARCHAR(38)
  READS SQL DATA SQL SECURITY DEFINER
  -- The person logged on in the program's session of this connection, found
  -- by CONNECTION_ID() among the open logged sessions of this server run (a
  -- connection of a later run may carry the same number) seen within the
  -- idle limit; NULL when there is none. Session variables that the client
  -- sets are never trusted here.
BEGIN
  DECLARE v_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_boot BIGINT DEFAULT _sys_logon_run();
  DECLARE v_seen_after DATETIME DEFAULT _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE;
  SELECT osobaGUID INTO v_osoba FROM @AUTH@._db_logons
   WHERE connection_id = CONNECTION_ID() AND state = 'LOGGED' AND closed_at IS NULL AND osobaGUID <> ''
     AND server_boot = v_boot
     AND last_seen >= v_seen_after
   ORDER BY idn DESC LIMIT 1;
  RETURN v_osoba;
END
