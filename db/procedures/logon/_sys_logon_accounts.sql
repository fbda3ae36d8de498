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
  -- ends it). The server's process list is read only after an account was
  -- dropped here or while a connection stands left open
  -- (@AUTH@._logon_left_open): filling it while other connections come, go
  -- and enter their routines has crashed the server (10.11), and every
  -- logon runs this. Accounts are listed before the sessions are read, and a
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
  DECLARE v_dropped TINYINT DEFAULT 0;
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
    IF _sys_logon_account_ended(v_user, v_prefix, v_boot, v_idle) THEN
      SET @tarnik_account = CONCAT('DROP USER IF EXISTS ', QUOTE(v_user), '@', QUOTE(v_host));
      PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
      SET v_dropped = 1;
    END IF;
  END WHILE;
  SET @tarnik_account = NULL;
  SET v_list = NULL;
  IF v_dropped = 1 OR EXISTS (SELECT 1 FROM @AUTH@._logon_left_open) THEN
    -- The read below ends every connection left open but the caller's own.
    DELETE FROM @AUTH@._logon_left_open WHERE connection_id <> CONNECTION_ID();
    -- Connections of session accounts that no open session holds.
    SELECT GROUP_CONCAT(p.ID SEPARATOR ',') INTO v_list
      FROM information_schema.PROCESSLIST p
     WHERE p.ID <> CONNECTION_ID()
       AND _sys_logon_account_ended(p.USER, v_prefix, v_boot, v_idle);
    IF _sys_logon_account_ended(SUBSTRING_INDEX(USER(), '@', 1), v_prefix, v_boot, v_idle) THEN
      INSERT IGNORE INTO @AUTH@._logon_left_open (connection_id) VALUES (CONNECTION_ID());
    ELSE
      DELETE FROM @AUTH@._logon_left_open WHERE connection_id = CONNECTION_ID();
    END IF;
  END IF;
  SET SESSION group_concat_max_len = v_concat_len;
  CALL _sys_kill_connections(v_list);
END
