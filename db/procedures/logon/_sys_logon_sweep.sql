CREATE OR REPLACE PROCEDURE _sys_logon_sweep()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Ends the sessions that no one can use any more and deletes the ended
  -- ones, so that the sessions table holds little more than the open
  -- sessions: those of an earlier server run, those idle past
  -- 'LOGON.Session.Idle.Minutes' (on a live connection too; a running
  -- program marks its session seen every half minute), and those nobody
  -- logged on whose connection is gone are deleted at once; sessions ended
  -- otherwise (a log-off) are deleted 'LOGON.Session.Keep.Minutes' after
  -- their end. Apart from the earlier runs' rows, which no connection of
  -- this run touches, the rows are found by a plain read, which locks
  -- nothing, and then deleted by their keys with their condition checked
  -- again, so the sweep never waits on, nor holds up, the rows of sessions
  -- in use. One sweep deletes at most 1000 such rows; the next NEW goes on.
  -- Then the database accounts of sessions no longer open go, with their
  -- connections (_sys_logon_accounts), and the workstations' accounts get
  -- their connection limit (_sys_logon_limits). Runs at every NEW and log-off, and
  -- every minute by the event _sys_logon_sweep_minute where the server's
  -- event scheduler runs.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_boot BIGINT DEFAULT _sys_logon_run();
  DECLARE v_now DATETIME DEFAULT _sys_now();
  DECLARE v_idle DATETIME DEFAULT v_now - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE;
  DECLARE v_keep DATETIME DEFAULT v_now - INTERVAL _sys_logon_int('LOGON.Session.Keep.Minutes', 10) MINUTE;
  DECLARE v_ids MEDIUMTEXT DEFAULT NULL;
  DECLARE v_concat_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  -- The run's number is drawn here only in a run's first sweep: the
  -- statement that may write the run's table locks it for writing while it
  -- runs, and would queue behind any statement reading it.
  IF v_boot IS NULL THEN
    SET v_boot = _sys_logon_boot();
  END IF;
  -- Sessions of earlier runs belong to no connection of this one: nobody
  -- else touches their rows.
  DELETE FROM @AUTH@._db_logons WHERE server_boot < v_boot OR server_boot > v_boot;
  SET SESSION group_concat_max_len = 65536;
  SELECT GROUP_CONCAT(idn) INTO v_ids FROM (
    (SELECT idn FROM @AUTH@._db_logons WHERE last_seen < v_idle LIMIT 1000)
    UNION (SELECT idn FROM @AUTH@._db_logons WHERE closed_at < v_keep LIMIT 1000)
    UNION (SELECT idn FROM @AUTH@._db_logons
            WHERE state <> 'LOGGED' AND closed_at IS NULL
              AND connection_id NOT IN (SELECT ID FROM information_schema.PROCESSLIST)
            LIMIT 1000)
    LIMIT 1000) AS gone;
  SET SESSION group_concat_max_len = v_concat_len;
  IF v_ids IS NOT NULL AND v_ids REGEXP '^[0-9]+(,[0-9]+)*$' THEN
    SET @tarnik_sweep = CONCAT('DELETE FROM @AUTH@._db_logons WHERE idn IN (', v_ids, ') AND (last_seen < ?',
                               ' OR closed_at < ? OR (state <> ''LOGGED'' AND NOT EXISTS',
                               ' (SELECT 1 FROM information_schema.PROCESSLIST p WHERE p.ID = connection_id)))');
    SET @tarnik_sweep_idle = v_idle, @tarnik_sweep_keep = v_keep;
    PREPARE st FROM @tarnik_sweep;
    EXECUTE st USING @tarnik_sweep_idle, @tarnik_sweep_keep;
    DEALLOCATE PREPARE st;
    SET @tarnik_sweep = NULL, @tarnik_sweep_idle = NULL, @tarnik_sweep_keep = NULL;
  END IF;
  CALL _sys_logon_accounts();
  CALL _sys_logon_limits();
  -- The new documents' placeholders of the sessions that ended go too; a
  -- failure there does not stop the logon.
  BEGIN
    DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
    CALL opng_placeholder('Sweep', '');
  END;
  -- So do the edit copies of the ended sessions (a program killed while
  -- editing leaves its copy behind).
  BEGIN
    DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
    CALL _ng_e_sweep();
  END;
END
