CREATE OR REPLACE PROCEDURE _ng_E_Tools(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p_kind VARCHAR(10),
                                        IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Questions about this session's edit copy of a document:
  --   'IS_need_Apply' (kind 'OP'): one row IS_need_Apply, 1 when saving the
  --     copy would change the document: a new document, or a header or a
  --     position that differs from what is stored in any column the save
  --     writes, or a stored position the copy no longer has; 0 otherwise,
  --     and 0 when the document has no copy any more (nothing to save).
  --     The comparison reads the copy and the document as they are: no
  --     change mark that an action could forget to set.
  --   'IS_need_Apply' (kind 'ZM'): the same of an order's copy (zmng_e,
  --     zmpo_e against zmng and the lines of its current version).
body: BEGIN
  DECLARE v_handle VARCHAR(20) DEFAULT NULL;
  DECLARE v_cols_h, v_cols_p TEXT;
  IF p_action IS NULL OR p_action <> 'IS_need_Apply' OR IFNULL(p_kind, '') NOT IN ('OP', 'ZM') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_E_Tools: nieznana akcja.';
  END IF;
  SELECT handle_oper INTO v_handle FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;
  IF v_handle IS NULL THEN
    SELECT 0 AS IS_need_Apply;
    LEAVE body;
  END IF;
  CALL _ng_e_own(p_guid, '');
  IF p_kind = 'ZM' THEN
    IF v_handle = 'INSERT' OR NOT EXISTS (SELECT 1 FROM @AUTH@.zmng WHERE GUID = p_guid) THEN
      SELECT 1 AS IS_need_Apply;
      LEAVE body;
    END IF;
    SET v_cols_h = _ng_e_cols('zmng_e', 'zmng', 'src', 'idn,GUID,nrzamw,status,status_obieg,ilepozzreal');
    SET v_cols_p = _ng_e_cols('zmpo_e', 'zmpo', 'src', 'idn,GUID,idnng,zrealizowano,zlecono,spakowano');
    SET @ng_e_need = 0;
    CALL _ng_e_exec(CONCAT('SET @ng_e_need = (SELECT COUNT(*) FROM @AUTH@.zmng_e s JOIN @AUTH@.zmng d ON d.GUID = s.GUID',
                           ' WHERE s.GUID = ?g AND NOT ((', v_cols_h, ') <=> (', REPLACE(v_cols_h, 's.`', 'd.`'), ')))'),
                    p_guid, 0);
    IF @ng_e_need = 0 THEN
      CALL _ng_e_exec(CONCAT('SET @ng_e_need = (SELECT COUNT(*) FROM @AUTH@.zmpo_e s LEFT JOIN @AUTH@.zmpo d',
                             ' ON d.GUID = s.GUID AND d.idnng = s.idnng WHERE s.idnng = ?g AND (d.GUID IS NULL OR',
                             ' NOT ((', v_cols_p, ') <=> (', REPLACE(v_cols_p, 's.`', 'd.`'), '))))'),
                      p_guid, 0);
    END IF;
    IF @ng_e_need = 0 THEN
      SET @ng_e_need = (SELECT COUNT(*) FROM @AUTH@.zmpo d JOIN @AUTH@.zmng h ON h.GUID = d.idnng AND h.wersja = d.wersja
                         WHERE d.idnng = p_guid
                           AND NOT EXISTS (SELECT 1 FROM @AUTH@.zmpo_e s WHERE s.GUID = d.GUID AND s.idnng = p_guid));
    END IF;
    SELECT IF(@ng_e_need > 0, 1, 0) AS IS_need_Apply;
    SET @ng_e_need = NULL;
    LEAVE body;
  END IF;
  IF v_handle = 'INSERT' OR NOT EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_guid) THEN
    SELECT 1 AS IS_need_Apply;
    LEAVE body;
  END IF;
  -- The columns the save writes, on both sides.
  SET v_cols_h = _ng_e_cols('opng_e', 'opng', 'src', 'idn,GUID');
  SET v_cols_p = _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid');
  SET @ng_e_need = 0;
  CALL _ng_e_exec(CONCAT('SET @ng_e_need = (SELECT COUNT(*) FROM @AUTH@.opng_e s JOIN @AUTH@.opng d ON d.GUID = s.GUID',
                         ' WHERE s.GUID = ?g AND NOT ((', v_cols_h, ') <=> (', REPLACE(v_cols_h, 's.`', 'd.`'), ')))'),
                  p_guid, 0);
  IF @ng_e_need = 0 THEN
    CALL _ng_e_exec(CONCAT('SET @ng_e_need = (SELECT COUNT(*) FROM @AUTH@.oppo_e s LEFT JOIN @AUTH@.oppo d',
                           ' ON d.GUID = s.GUID AND d.deleted = 0 WHERE s.IdnOper_e = ?g AND (d.GUID IS NULL OR',
                           ' NOT ((', v_cols_p, ', s.IdnWZ) <=> (', REPLACE(v_cols_p, 's.`', 'd.`'), ', d.idnwz_guid))))'),
                    p_guid, 0);
  END IF;
  IF @ng_e_need = 0 THEN
    SET @ng_e_need = (SELECT COUNT(*) FROM @AUTH@.oppo d
                       WHERE d.GUIDNg = p_guid AND d.deleted = 0
                         AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e s WHERE s.GUID = d.GUID AND s.IdnOper_e = p_guid));
  END IF;
  SELECT IF(@ng_e_need > 0, 1, 0) AS IS_need_Apply;
  SET @ng_e_need = NULL;
END
