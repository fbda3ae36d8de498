CREATE OR REPLACE PROCEDURE _sys_statements_password()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The account of the users' statements of the logged session of this
  -- connection, in one row: "User" and its password "Value"; no row for a
  -- connection without a logged session. The account, "<database>_q<session
  -- idn>", holds the role "<database>_stmt" only (_sys_statements_grants),
  -- is bound to the host this connection came from, gets a new password of
  -- 256 random bits at every call (its open connections stay) and at most
  -- 'LOGON.Statements.Max.Connections' connections, and goes with its
  -- session (_sys_logon_accounts). A transaction of it that holds up
  -- another's ends at once (_sys_statements_watch).
BEGIN
  DECLARE v_idn BIGINT DEFAULT NULL;
  DECLARE v_user VARCHAR(128);
  DECLARE v_account TEXT;
  DECLARE v_password CHAR(64) DEFAULT LOWER(HEX(RANDOM_BYTES(32)));
  SELECT idn INTO v_idn FROM @AUTH@._db_logons
   WHERE connection_id = CONNECTION_ID() AND state = 'LOGGED' AND closed_at IS NULL AND osobaGUID <> ''
     AND server_boot = _sys_logon_run()
     AND last_seen >= _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE
   ORDER BY idn DESC LIMIT 1;
  IF v_idn IS NOT NULL THEN
    SET v_user = CONCAT(DATABASE(), '_q', v_idn);
    SET v_account = CONCAT(QUOTE(v_user), '@', QUOTE(SUBSTRING_INDEX(USER(), '@', -1)));
    SET @tarnik_account = CONCAT('CREATE OR REPLACE USER ', v_account, ' IDENTIFIED BY PASSWORD ',
                                 QUOTE(PASSWORD(v_password)), ' WITH MAX_USER_CONNECTIONS ',
                                 _sys_logon_int('LOGON.Statements.Max.Connections', 4));
    PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
    SET @tarnik_account = CONCAT('GRANT `', REPLACE(CONCAT(DATABASE(), '_stmt'), '`', '``'), '` TO ', v_account);
    PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
    SET @tarnik_account = CONCAT('SET DEFAULT ROLE `', REPLACE(CONCAT(DATABASE(), '_stmt'), '`', '``'), '` FOR ',
                                 v_account);
    PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
    SET @tarnik_account = NULL;
    SELECT v_password AS `Value`, v_user AS `User`;
  END IF;
END
