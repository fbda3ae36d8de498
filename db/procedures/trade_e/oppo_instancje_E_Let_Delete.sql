CREATE OR REPLACE PROCEDURE oppo_instancje_E_Let_Delete(IN p_action VARCHAR(30), IN p_guid VARCHAR(38),
                                                        IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The instance row p_guid leaves its position of this session's copy; a
  -- row of another session's copy is refused.
BEGIN
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  SELECT IdnOper_e INTO v_doc FROM @AUTH@.oppo_instancje_e WHERE GUID = IFNULL(p_guid, '') LIMIT 1;
  IF v_doc IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego egzemplarza na pozycjach dokumentu.';
  END IF;
  CALL _ng_e_own(v_doc, '');
  DELETE FROM @AUTH@.oppo_instancje_e WHERE GUID = p_guid AND IdnOper_e = v_doc;
END
