CREATE OR REPLACE FUNCTION _ng_e_mine(p_guid VARCHAR(38))
  RETURNS TINYINT
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 1 when the edit copy of the document belongs to this connection's logon
  -- session; the copy tables' triggers refuse every other write. A
  -- connection that proved it once is remembered with the session, and the
  -- next writes need one look-up while the copy stays that session's (a
  -- copy taken over by another session fails it and is checked in full).
BEGIN
  DECLARE v_session BIGINT DEFAULT NULL;
  IF p_guid IS NULL THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@._ng_e_owners o JOIN @AUTH@._ng_e_copies c ON c.GUID = o.GUID
              AND c.session_idn = o.session_idn
              WHERE o.connection_id = CONNECTION_ID() AND o.GUID = p_guid) THEN
    RETURN 1;
  END IF;
  SET v_session = _ng_e_session();
  IF v_session IS NULL OR NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid AND session_idn = v_session) THEN
    RETURN 0;
  END IF;
  REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn) VALUES (CONNECTION_ID(), p_guid, v_session);
  RETURN 1;
END
