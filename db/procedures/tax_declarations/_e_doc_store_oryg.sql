CREATE OR REPLACE PROCEDURE _e_doc_store_oryg(IN p_idn INT, IN p_guid VARCHAR(38), IN p_table VARCHAR(40),
                                              IN p_src_no VARCHAR(60), IN p_filename VARCHAR(120), IN p_def INT,
                                              IN p_content LONGTEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Stores the generated text of the declaration p_guid (of the table
  -- p_table) as a new "ORYG" version of its e-document p_idn (made when 0
  -- or missing), which gets the status CREATE, and logs the generation. A
  -- document with its receipt is never generated again; an e-document of
  -- another declaration is refused. Inside the caller's transaction.
  -- Internal: called by the XML creation routines (not granted).
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_status VARCHAR(20) DEFAULT NULL;
  DECLARE v_text VARCHAR(400) DEFAULT NULL;
  DECLARE v_now DATETIME DEFAULT _sys_now();
  SELECT idn, status INTO v_idn, v_status FROM @AUTH@.e_doc_ng WHERE Src_GUID = p_guid FOR UPDATE;
  IF p_idn <> 0 AND NOT (p_idn <=> v_idn) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument elektroniczny nie należy do tej deklaracji.';
  END IF;
  IF v_status = 'UPO' THEN
    SET v_text = CONCAT('Dla dokumentu za "', p_src_no,
                          '" otrzymano już potwierdzenie UPO i nie może on być ponownie wygenerowany');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF v_idn IS NULL THEN
    INSERT INTO @AUTH@.e_doc_ng (Src_GUID, src_table, status, src_no, filename, created, LastUpdate)
    VALUES (p_guid, p_table, '', p_src_no, p_filename, v_now, v_now);
    SET v_idn = LAST_INSERT_ID(), v_status = '';
  END IF;
  INSERT INTO @AUTH@.e_doc_po (idnNg, `Mode`, content, local_time, src_guid) VALUES (v_idn, 'ORYG', p_content, v_now, p_guid);
  UPDATE @AUTH@.e_doc_ng SET status = 'CREATE', e_Doc_Def_ID = p_def, src_no = p_src_no, filename = p_filename,
                             LastUpdate = v_now
   WHERE idn = v_idn;
  INSERT INTO @AUTH@.e_doc_log (idnNg, log_time, UserGUID, `Process`, Status_Before, descr, idnPo)
  VALUES (v_idn, v_now, IFNULL(_sys_session_person(), ''), 'CREATE_XML', v_status, 'OK', LAST_INSERT_ID());
END
