CREATE OR REPLACE PROCEDURE _sys_logon_sweep()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Ends the sessions that no one can use any more: those of an earlier
  -- server run, and those whose connection is gone and that were not seen
  -- for 'LOGON.Session.Idle.Minutes' (after which a reconnected program can
  -- no longer take its session over).
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_boot BIGINT DEFAULT _sys_logon_boot();
  DECLARE v_idle INT DEFAULT _sys_logon_int('LOGON.Session.Idle.Minutes', 30);
  UPDATE @AUTH@._db_logons SET state = 'OFF', closed_at = NOW()
   WHERE closed_at IS NULL
     AND (ABS(server_boot - v_boot) > 10
          OR (last_seen < NOW() - INTERVAL v_idle MINUTE
              AND connection_id NOT IN (SELECT ID FROM information_schema.PROCESSLIST)));
END
