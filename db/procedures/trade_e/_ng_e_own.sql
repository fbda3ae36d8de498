CREATE OR REPLACE PROCEDURE _ng_e_own(IN p_guid VARCHAR(38), IN p_take VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Refuses unless the edit copy of the document belongs to this
  -- connection's logon session. p_take 'OWN' takes over a copy left by an
  -- ended session of the same person (its unsaved changes are the user's
  -- own), 'STALE' one left by any ended session (to drop it); a copy of an
  -- open session is never taken.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_owner BIGINT DEFAULT NULL;
  DECLARE v_owner_person, v_person VARCHAR(38) DEFAULT NULL;
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  SELECT session_idn, osobaGUID INTO v_owner, v_owner_person FROM @AUTH@._ng_e_copies WHERE GUID = p_guid FOR UPDATE;
  IF v_owner IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie ma kopii edycyjnej.';
  END IF;
  IF v_owner <> v_session THEN
    SELECT osobaGUID INTO v_person FROM @AUTH@._db_logons WHERE idn = v_session;
    IF (p_take = 'OWN' AND v_owner_person = v_person OR p_take = 'STALE') AND NOT _ng_e_session_alive(v_owner) THEN
      UPDATE @AUTH@._ng_e_copies SET session_idn = v_session WHERE GUID = p_guid;
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
    END IF;
  END IF;
END
