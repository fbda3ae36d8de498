CREATE OR REPLACE FUNCTION _ng_e_mine(p_guid VARCHAR(38))
  RETURNS TINYINT
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 1 when the edit copy of the document belongs to this connection's logon
  -- session; the copy tables' triggers refuse every other write. A
  -- connection that proved it (the start of the copy, every action's owner
  -- check, or an earlier write) is let through by the row of the connection
  -- and document under the connection's random key (_ng_e_owner_key) while
  -- the copy stays that session's: the saves' statements read no session
  -- row. Another connection is checked against the sessions table once and
  -- then remembered. No table-locked table is read here (the server run's
  -- is not: a connection holds the program's role only through a logon of
  -- this run, which has swept the sessions of the runs before): a trigger
  -- holds what it reads for its whole statement, and a logon waiting for it
  -- would stop every other station's statement behind it.
BEGIN
  DECLARE v_session BIGINT DEFAULT NULL;
  IF p_guid IS NULL THEN
    RETURN 0;
  END IF;
  IF @ng_e_owner_key IS NOT NULL AND EXISTS (
       SELECT 1 FROM @AUTH@._ng_e_owners o JOIN @AUTH@._ng_e_copies c ON c.GUID = o.GUID
          AND c.session_idn = o.session_idn
        WHERE o.connection_id = CONNECTION_ID() AND o.GUID = p_guid AND o.owner_key = @ng_e_owner_key) THEN
    RETURN 1;
  END IF;
  SELECT l.idn INTO v_session FROM @AUTH@._db_logons l
   WHERE l.connection_id = CONNECTION_ID() AND l.state = 'LOGGED' AND l.closed_at IS NULL AND l.osobaGUID <> ''
     AND l.last_seen >= _sys_now() - INTERVAL _sys_logon_int('LOGON.Session.Idle.Minutes', 30) MINUTE
   ORDER BY l.idn DESC LIMIT 1;
  IF v_session IS NULL OR NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid AND session_idn = v_session) THEN
    RETURN 0;
  END IF;
  REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn, owner_key)
    VALUES (CONNECTION_ID(), p_guid, v_session, _ng_e_owner_key());
  RETURN 1;
END
