CREATE OR REPLACE PROCEDURE _sys_statements_watch()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Ends every connection of a users' statements account
  -- ("<database>_q<idn>", _sys_statements_password) whose transaction holds
  -- up another one (a row lock that a writer or a document's numbering waits
  -- for: SELECT ... FOR UPDATE, LOCK IN SHARE MODE, the reads of a
  -- SERIALIZABLE transaction). A statement only reads, so it loses nothing
  -- it may keep; the waiting writer goes on.
  -- First, in the first second of a server run, the session accounts of the
  -- run before go with their sessions (_sys_logon_accounts), on a server
  -- that did not drop them at its start itself (scripts/server-start.sql).
  -- Runs every second by the event _sys_logon_watch_second where the
  -- server's event scheduler runs.
BEGIN
  DECLARE v_prefix VARCHAR(80) DEFAULT CONCAT(DATABASE(), '_q');
  DECLARE v_list MEDIUMTEXT DEFAULT NULL;
  DECLARE v_blocking MEDIUMTEXT DEFAULT NULL;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._server_run) THEN
    CALL _sys_logon_accounts();
  END IF;
  -- The server's process list is read only while this database has a
  -- statements account and some connection holds up another one (a row
  -- lock waited for), and then only to tell whose account those
  -- connections are: reading it every second in every database of a server
  -- has crashed the server (10.11) in its process-list code while other
  -- connections changed their security context.
  IF EXISTS (SELECT 1 FROM mysql.global_priv
              WHERE LEFT(User, CHAR_LENGTH(v_prefix)) = v_prefix
                AND SUBSTRING(User, CHAR_LENGTH(v_prefix) + 1) REGEXP '^[0-9]{1,18}$') THEN
    SELECT GROUP_CONCAT(DISTINCT b.id) INTO v_blocking
      FROM (SELECT t.trx_mysql_thread_id AS id
              FROM information_schema.INNODB_LOCK_WAITS w
              JOIN information_schema.INNODB_TRX t ON t.trx_id = w.blocking_trx_id) b
     WHERE b.id IS NOT NULL;
    IF v_blocking IS NOT NULL THEN
      SELECT GROUP_CONCAT(DISTINCT p.ID) INTO v_list
        FROM information_schema.PROCESSLIST p
       WHERE FIND_IN_SET(p.ID, v_blocking)
         AND LEFT(p.USER, CHAR_LENGTH(v_prefix)) = v_prefix
         AND SUBSTRING(p.USER, CHAR_LENGTH(v_prefix) + 1) REGEXP '^[0-9]{1,18}$';
      CALL _sys_kill_connections(v_list);
    END IF;
  END IF;
END
