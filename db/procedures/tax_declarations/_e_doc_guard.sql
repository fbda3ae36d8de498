CREATE OR REPLACE PROCEDURE _e_doc_guard(IN p_guid VARCHAR(38), IN p_owner VARCHAR(38), IN p_delete INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses (SQLSTATE 45000) a change (p_delete: a deletion) of the
  -- declaration p_guid, or of a part of the declaration p_owner (an
  -- attachment, a position), whose e-document was sent: status SENT,
  -- CONFIRM, PDF or UPO. The statuses are read through the guarded names,
  -- so that no temporary table of the session stands in for them.
  -- Internal: called by the declarations' triggers (not granted).
BEGIN
  DECLARE v_status VARCHAR(20) DEFAULT NULL;
  DECLARE v_text VARCHAR(400) DEFAULT NULL;
  SELECT status INTO v_status FROM @AUTH@.e_doc_ng
   WHERE Src_GUID IN (p_guid, p_owner) AND Src_GUID <> '' AND status IN ('SENT', 'CONFIRM', 'PDF', 'UPO')
   LIMIT 1;
  IF v_status IS NOT NULL THEN
    IF p_delete THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument posiada status uniemożliwiający usuwanie!';
    END IF;
    SET v_text = CONCAT('Deklaracja została wysłana (status "', v_status,
                          '") i nie może być zmieniana. Zmiany nie zostały zapisane.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
END
