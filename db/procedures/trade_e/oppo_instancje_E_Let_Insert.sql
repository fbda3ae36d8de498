CREATE OR REPLACE PROCEDURE oppo_instancje_E_Let_Insert(IN p_action VARCHAR(30), IN p_pos VARCHAR(38),
                                                        IN p_instance VARCHAR(38), IN p4 VARCHAR(255),
                                                        IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'Instancja': the instance p_instance joins the position p_pos of this
  -- session's copy (quantity 1, the session's person), unless it is on that
  -- position already. Only an instance of the position's own goods is
  -- taken; a position of another session's copy is refused.
BEGIN
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  DECLARE v_towr VARCHAR(38) DEFAULT NULL;
  DECLARE v_person VARCHAR(38) DEFAULT '';
  IF IFNULL(p_action, '') <> 'Instancja' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_instancje_E_Let_Insert: nieznana akcja.';
  END IF;
  SELECT IdnOper_e, IdnTowr INTO v_doc, v_towr FROM @AUTH@.oppo_e WHERE GUID = IFNULL(p_pos, '') LIMIT 1;
  IF v_doc IS NULL OR v_doc = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej pozycji kopii edycyjnej.';
  END IF;
  CALL _ng_e_no_transaction();
  CALL _ng_e_own(v_doc, '');
  IF v_towr = '' OR NOT EXISTS (SELECT 1 FROM @AUTH@.towrng_instancje WHERE guid = IFNULL(p_instance, '') AND idntowr = v_towr) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wybrany egzemplarz nie jest egzemplarzem towaru pozycji.';
  END IF;
  SELECT IFNULL(osobaGUID, '') INTO v_person FROM @AUTH@._db_logons WHERE idn = _ng_e_session();
  START TRANSACTION;
  -- The position is held, so two calls of one session add the instance once.
  DO (SELECT COUNT(*) FROM @AUTH@.oppo_e WHERE GUID = p_pos FOR UPDATE);
  INSERT INTO @AUTH@.oppo_instancje_e (GUID, IdnOper_e, GUID_oppo, GUID_Instancji, OsobaGUID, ilosc)
    SELECT CONCAT('{', UPPER(UUID()), '}'), v_doc, p_pos, p_instance, IFNULL(v_person, ''), 1 FROM DUAL
     WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_instancje_e WHERE GUID_oppo = p_pos AND GUID_Instancji = p_instance
                          AND deleted = 0);
  COMMIT;
END
