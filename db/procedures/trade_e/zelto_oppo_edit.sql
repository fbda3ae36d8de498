CREATE OR REPLACE PROCEDURE zelto_oppo_edit(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                            IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The positions of a document that the classic editor keeps in the edit
  -- table oppo_e (the header stays the classic controller's):
  --   'before.handle': this session's copy of document p_guid, made by
  --     Opng_E_init ('EDIT' for a saved document, 'INSERT' for a new one)
  --     unless the session holds it already; refused, with the start's
  --     message, when another session's copy stands in the way;
  --   'edit.apply' (p4: the header's VAT-table lock, the table is counted by
  --     erp_vat_tools after the header's write either way): the copy's
  --     positions into oppo, inside the caller's transaction when one is
  --     open (the document's save: its rollback takes them back too), else
  --     in one of its own. Only the copy's own session may apply it.
  --   'edit.pozycje.after.apply' (p4: the header's VAT-table lock): after
  --     the station's positions were edited, the session's VAT table
  --     t_edit_ng_vat counted again from the positions the station handed
  --     for the document (erp_vat_tools 't_edit_ng_vat.Init'), unless the
  --     table was typed (p4 1), which stays as shown. Reads only what the
  --     session handed and writes only the session's own tables.
BEGIN
  DECLARE v_session BIGINT DEFAULT NULL;
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_msg VARCHAR(1000) DEFAULT NULL;
  DECLARE v_own_transaction BOOL DEFAULT FALSE;
  IF p_guid IS NULL OR p_guid NOT REGEXP '^\\{[0-9A-Za-z-]{1,36}\\}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator dokumentu.';
  END IF;
  IF p_action = 'before.handle' THEN
    -- (The apply's owner check reads no session row inside the save's
    -- transaction: _ng_e_own.)
    SET v_session = _ng_e_session();
    IF v_session IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid AND session_idn = v_session) THEN
      IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_guid) THEN
        CALL Opng_E_init('EDIT', p_guid, '', '', '');
      ELSE
        CALL Opng_E_init('INSERT', p_guid, '', '', '');
      END IF;
      IF NOT EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid AND session_idn = v_session) THEN
        SELECT msg INTO v_msg FROM @AUTH@._ng_e_msg
         WHERE session_idn = v_session AND GUID = p_guid AND event = 'handle.init' ORDER BY idn LIMIT 1;
        DELETE FROM @AUTH@._ng_e_msg WHERE session_idn = v_session AND GUID = p_guid AND event = 'handle.init';
        SET v_msg = IFNULL(v_msg, 'Nie można przygotować pozycji dokumentu do edycji.');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
      END IF;
    ELSE
      -- This connection writes the copy's rows from now on.
      CALL _ng_e_own(p_guid, '');
    END IF;
  ELSEIF p_action = 'edit.apply' THEN
    IF NOT @@in_transaction AND @@autocommit THEN
      SET v_own_transaction = TRUE;
    END IF;
    BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      IF v_own_transaction THEN
        ROLLBACK;
      END IF;
      RESIGNAL;
    END;
    IF v_own_transaction THEN
      START TRANSACTION;
    END IF;
    CALL _ng_e_own(p_guid, '');
    SELECT idn INTO v_idn FROM @AUTH@.opng WHERE GUID = p_guid LIMIT 1 FOR UPDATE;
    CALL _ng_e_apply_positions(p_guid, IFNULL(v_idn, 0), 0);
    UPDATE @AUTH@._ng_e_copies SET need_update = 0 WHERE GUID = p_guid;
    IF v_own_transaction THEN
      COMMIT;
    END IF;
    END;
  ELSEIF p_action = 'edit.pozycje.after.apply' THEN
    IF IFNULL(p4, '') <> '1' THEN
      BEGIN
        -- Without the handed tables (no 't_edit_ng_vat.Create' on this
        -- connection) there is nothing to count.
        DECLARE v_handed TINYINT DEFAULT 0;
        DECLARE CONTINUE HANDLER FOR 1146 SET v_handed = 0;
        SELECT COUNT(*) INTO v_handed FROM t_edit_ng_vat_ng WHERE GUID = p_guid;
        IF v_handed > 0 THEN
          CALL erp_vat_tools('t_edit_ng_vat.Init', p_guid, '', '', '', '');
        END IF;
      END;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_oppo_edit: nieznana operacja.';
  END IF;
END
