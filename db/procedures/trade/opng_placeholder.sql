CREATE OR REPLACE PROCEDURE opng_placeholder(IN p_action VARCHAR(20), IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The placeholder headers of new classic documents (numbers "LOCKED",
  -- deleted 1; noted by opng_placeholder_ai with the session that wrote
  -- them).
  -- 'Drop': the new document p_guid that its user gave up. In one
  --   transaction of its own: its header, positions and JPK data
  --   (opng_ext) are deleted, only while the header is still a
  --   placeholder; a saved document is refused
  --   ("Dokument został już zapisany..."), as is a placeholder of another
  --   session still open and a document whose positions have moved stock
  --   (none is deleted then). A header that no longer exists is no error.
  --   Refused inside an open transaction, which its commit would end.
  -- 'Sweep': the placeholders of sessions that have ended (logged off, idle
  --   past the sessions' limit, of an earlier server run; without a logon
  --   session, of a connection that is gone) are deleted with their
  --   positions, at most 1000 in one call; the notes of headers that are no
  --   placeholders any more go. Outside a transaction only (else nothing).
  -- Tables are reached through the logon schema's views, so no temporary
  -- table of a session stands in for them.
body: BEGIN
  DECLARE v_session BIGINT DEFAULT NULL;
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_nrdokfin, v_nrdokmag VARCHAR(200) DEFAULT NULL;
  DECLARE v_deleted INT DEFAULT NULL;
  DECLARE v_owner_session BIGINT DEFAULT NULL;
  DECLARE v_owner_conn BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_owner_run BIGINT DEFAULT NULL;
  DECLARE v_owner_at DATETIME DEFAULT NULL;
  DECLARE v_noted INT DEFAULT 0;
  DECLARE v_guid VARCHAR(38);
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF NOT (@@in_transaction = 0) THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  IF p_action = 'Drop' THEN
    IF @@in_transaction THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Porzucony dokument usuwa się poza otwartą transakcją: zakończ ją najpierw.';
    END IF;
    IF IFNULL(p_guid, '') = '' THEN
      LEAVE body;
    END IF;
    SET v_session = _ng_e_session();
    START TRANSACTION;
    SELECT COUNT(*), MAX(nrdokfin), MAX(nrdokmag), MAX(deleted) INTO v_found, v_nrdokfin, v_nrdokmag, v_deleted
      FROM (SELECT nrdokfin, nrdokmag, deleted FROM @AUTH@.opng WHERE GUID = p_guid FOR UPDATE) h;
    IF v_found = 0 THEN
      DELETE FROM @AUTH@._opng_placeholders WHERE GUID = p_guid;
      COMMIT;
      LEAVE body;
    END IF;
    IF NOT (v_deleted = 1 AND v_nrdokfin = 'LOCKED' AND v_nrdokmag = 'LOCKED') THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Dokument został już zapisany i nie może zostać usunięty jako porzucony.';
    END IF;
    SELECT COUNT(*), MAX(session_idn), MAX(connection_id), MAX(server_run), MAX(created_at)
      INTO v_noted, v_owner_session, v_owner_conn, v_owner_run, v_owner_at
      FROM @AUTH@._opng_placeholders WHERE GUID = p_guid FOR UPDATE;
    IF v_noted > 0
       AND NOT (IFNULL(v_owner_session = v_session, 0) OR v_owner_conn = CONNECTION_ID())
       AND _opng_placeholder_alive(v_owner_session, v_owner_conn, v_owner_run, v_owner_at) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Dokument jest właśnie zakładany na innym stanowisku i nie może zostać usunięty.';
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@.oppo P JOIN @AUTH@.oppo_mag M ON M.guid = P.GUID WHERE P.GUIDNg = p_guid) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Pozycje dokumentu zmieniły już stany magazynowe: dokumentu nie usunięto.';
    END IF;
    DELETE FROM @AUTH@.oppo WHERE GUIDNg = p_guid;
    DELETE FROM @AUTH@.opng_ext WHERE guid = p_guid;
    DELETE FROM @AUTH@.opng WHERE GUID = p_guid;
    DELETE FROM @AUTH@._opng_placeholders WHERE GUID = p_guid;
    COMMIT;
  ELSEIF p_action = 'Sweep' THEN
    IF @@in_transaction THEN
      LEAVE body;
    END IF;
    -- Notes of headers that are gone or were saved.
    DELETE p FROM @AUTH@._opng_placeholders p
      LEFT JOIN @AUTH@.opng h ON h.GUID = p.GUID AND h.deleted = 1 AND h.nrdokfin = 'LOCKED' AND h.nrdokmag = 'LOCKED'
     WHERE h.GUID IS NULL;
    sweep: LOOP
      SET v_guid = NULL;
      SELECT GUID INTO v_guid FROM @AUTH@._opng_placeholders
       WHERE NOT _opng_placeholder_alive(session_idn, connection_id, server_run, created_at)
       ORDER BY created_at, GUID LIMIT 1;
      IF v_guid IS NULL OR v_n >= 1000 THEN
        LEAVE sweep;
      END IF;
      SET v_n = v_n + 1;
      START TRANSACTION;
      SELECT COUNT(*), MAX(session_idn), MAX(connection_id), MAX(server_run), MAX(created_at)
        INTO v_noted, v_owner_session, v_owner_conn, v_owner_run, v_owner_at
        FROM @AUTH@._opng_placeholders WHERE GUID = v_guid FOR UPDATE;
      IF v_noted > 0 AND NOT _opng_placeholder_alive(v_owner_session, v_owner_conn, v_owner_run, v_owner_at) THEN
        SELECT COUNT(*) INTO v_found FROM @AUTH@.opng
         WHERE GUID = v_guid AND deleted = 1 AND nrdokfin = 'LOCKED' AND nrdokmag = 'LOCKED' FOR UPDATE;
        IF v_found > 0 AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo P JOIN @AUTH@.oppo_mag M ON M.guid = P.GUID
                                         WHERE P.GUIDNg = v_guid) THEN
          DELETE FROM @AUTH@.oppo WHERE GUIDNg = v_guid;
          DELETE FROM @AUTH@.opng_ext WHERE guid = v_guid;
          DELETE FROM @AUTH@.opng WHERE GUID = v_guid;
        END IF;
        DELETE FROM @AUTH@._opng_placeholders WHERE GUID = v_guid;
      END IF;
      COMMIT;
    END LOOP;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_placeholder: nieznana operacja.';
  END IF;
END
