CREATE OR REPLACE PROCEDURE _sys_logon_accounts()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Drops the database accounts of sessions that are no longer open, and
  -- ends their connections. A session's account "<database>_s<idn>"
  -- (_sys_logon_account), and its statements account "<database>_q<idn>"
  -- (_sys_statements_password), stay while its session is LOGGED, not ended, of
  -- this server run and seen within 'LOGON.Session.Idle.Minutes'; every
  -- other one goes: a log-off, a session ended idle or by the sweep, and
  -- the accounts of sessions that ended while the server was down (the
  -- sessions table forgets them, the server's accounts do not). Dropping an
  -- account leaves its open connections working, so they are killed too,
  -- also those whose account is already gone; the calling connection is
  -- left to its client (a log-off closes it; kept open, the next sweep
  -- ends it). Accounts are listed before the sessions are read, and a
  -- logon marks its session LOGGED before it makes the account, so an
  -- account made meanwhile is never taken for a leftover. Each step tolerates
  -- a parallel sweep that got there first.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_prefix VARCHAR(80) DEFAULT CONCAT(DATABASE(), '_');
  DECLARE v_boot BIGINT DEFAULT _sys_logon_run();
  DECLARE v_idle DATETIME DEFAULT _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE;
  DECLARE v_list MEDIUMTEXT DEFAULT NULL;
  DECLARE v_item TEXT;
  DECLARE v_user VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  DECLARE v_concat_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  SET SESSION group_concat_max_len = 1048576;
  -- Accounts: "user<TAB>host" lines of session accounts of this database.
  SELECT GROUP_CONCAT(CONCAT(User, '\t', Host) SEPARATOR '\n') INTO v_list
    FROM mysql.global_priv
   WHERE LEFT(User, CHAR_LENGTH(v_prefix)) = v_prefix
     AND SUBSTRING(User, CHAR_LENGTH(v_prefix) + 1) REGEXP '^[sq][0-9]{1,18}$';
  WHILE v_list IS NOT NULL AND v_list <> '' DO
    SET v_item = SUBSTRING_INDEX(v_list, '\n', 1);
    SET v_list = IF(LOCATE('\n', v_list) = 0, '', SUBSTRING(v_list, LOCATE('\n', v_list) + 1));
    SET v_user = SUBSTRING_INDEX(v_item, '\t', 1), v_host = SUBSTRING(v_item, LOCATE('\t', v_item) + 1);
    IF NOT EXISTS (SELECT 1 FROM @AUTH@._db_logons
                    WHERE idn = CAST(SUBSTRING(v_user, CHAR_LENGTH(v_prefix) + 2) AS UNSIGNED) AND state = 'LOGGED'
                      AND closed_at IS NULL AND server_boot = v_boot AND last_seen >= v_idle) THEN
      SET @tarnik_account = CONCAT('DROP USER IF EXISTS ', QUOTE(v_user), '@', QUOTE(v_host));
      PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
    END IF;
  END WHILE;
  SET @tarnik_account = NULL;
  -- Connections of session accounts that no open session holds.
  SELECT GROUP_CONCAT(p.ID SEPARATOR ',') INTO v_list
    FROM information_schema.PROCESSLIST p
   WHERE p.ID <> CONNECTION_ID()
     AND LEFT(p.USER, CHAR_LENGTH(v_prefix)) = v_prefix
     AND SUBSTRING(p.USER, CHAR_LENGTH(v_prefix) + 1) REGEXP '^[sq][0-9]{1,18}$'
     AND NOT EXISTS (SELECT 1 FROM @AUTH@._db_logons s
                      WHERE s.idn = CAST(SUBSTRING(p.USER, CHAR_LENGTH(v_prefix) + 2) AS UNSIGNED)
                        AND s.state = 'LOGGED' AND s.closed_at IS NULL AND s.server_boot = v_boot
                        AND s.last_seen >= v_idle);
  SET SESSION group_concat_max_len = v_concat_len;
  CALL _sys_kill_connections(v_list);
END
