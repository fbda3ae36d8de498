CREATE OR REPLACE PROCEDURE _ng_e_own(IN p_guid VARCHAR(38), IN p_take VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Refuses unless the edit copy of the document belongs to this
  -- connection's logon session, and remembers this connection as the
  -- copy's writer (_ng_e_owners), so the copy tables' triggers of the work
  -- that follows look up only the connection's own row. p_take 'OWN' takes
  -- over a copy left by an ended session of the same person (its unsaved
  -- changes are the user's own); 'STALE' lets a copy left by any ended
  -- session through without taking it: such a copy can only be dropped
  -- (_ng_e_clear drops it in its owner's name), never edited or applied by
  -- another session. A copy of an open session is never taken. Inside a
  -- transaction (the classic save's) a connection that proved it owns the
  -- copy is let through by its own row alone, so that the save holds no
  -- session row until its end.
body: BEGIN
  DECLARE v_session BIGINT DEFAULT NULL;
  DECLARE v_owner BIGINT DEFAULT NULL;
  DECLARE v_owner_person, v_person VARCHAR(38) DEFAULT NULL;
  IF @@in_transaction AND @ng_e_owner_key IS NOT NULL AND p_take <> 'STALE' THEN
    SELECT c.session_idn INTO v_owner FROM @AUTH@._ng_e_owners o
      JOIN @AUTH@._ng_e_copies c ON c.GUID = o.GUID AND c.session_idn = o.session_idn
     WHERE o.connection_id = CONNECTION_ID() AND o.GUID = p_guid AND o.owner_key = @ng_e_owner_key;
    IF v_owner IS NOT NULL THEN
      LEAVE body;
    END IF;
  END IF;
  SET v_session = _ng_e_session();
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  SELECT session_idn, osobaGUID INTO v_owner, v_owner_person FROM @AUTH@._ng_e_copies WHERE GUID = p_guid FOR UPDATE;
  IF v_owner IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie ma kopii edycyjnej.';
  END IF;
  IF v_owner <> v_session THEN
    SELECT osobaGUID INTO v_person FROM @AUTH@._db_logons WHERE idn = v_session;
    IF p_take = 'OWN' AND v_owner_person = v_person AND NOT _ng_e_session_alive(v_owner) THEN
      UPDATE @AUTH@._ng_e_copies SET session_idn = v_session WHERE GUID = p_guid;
      SET v_owner = v_session;
    ELSEIF NOT (p_take = 'STALE' AND NOT _ng_e_session_alive(v_owner)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
    END IF;
  END IF;
  IF v_owner = v_session THEN
    REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn, owner_key)
      VALUES (CONNECTION_ID(), p_guid, v_session, _ng_e_owner_key());
  END IF;
END
