CREATE OR REPLACE PROCEDURE przelewy_status_zmien(IN p_guid VARCHAR(38), IN p_status INT, IN p_bank INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The hand change of a document's transfer status: p_bank NULL sets
  -- status_przelewu p_status (0 not sent, 1 partly sent, 2 sent) and
  -- forgets the bank it went through; else the document is noted as sent
  -- through the active own account p_bank (its status kept). Needs the
  -- right "Rozrach_zmiana_przelewu_zazn" (level 1) and a document the
  -- session's person sees; logs "Ręczna modyfikacja statusu przelewu"
  -- (place 3, action 3). Answers Zmienione (1 or 0 when nothing changed).
BEGIN
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_changed INT DEFAULT 0;
  DECLARE v_txn INT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_txn THEN
      ROLLBACK;
    ELSE
      ROLLBACK TO SAVEPOINT przelewy_status_zmien;
    END IF;
    DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_right_level('Rozrach_zmiana_przelewu_zazn') < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia: Rozrach_zmiana_przelewu_zazn\rOperacja anulowana.';
  END IF;
  IF p_bank IS NULL AND (p_status IS NULL OR p_status NOT IN (0, 1, 2)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Status przelewu: 0=Niewysłany, 1=Częściowo wysłany, 2=Wysłany.';
  END IF;
  IF p_bank IS NOT NULL AND NOT EXISTS (SELECT 1 FROM @AUTH@.banki WHERE Idn = p_bank AND nieaktywna = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie określono banku, przez który wykonany został przelew.';
  END IF;
  IF v_txn THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT przelewy_status_zmien;
  END IF;
  SELECT COUNT(*) INTO v_found FROM @AUTH@.opng
   WHERE GUID = p_guid AND deleted = 0
     AND (IFNULL(ugrpGUID, '') = '' OR _opng_rejestr_widzi(_sys_session_person(), ugrpGUID) <> 0)
   FOR UPDATE;
  IF v_found = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
  END IF;
  INSERT IGNORE INTO @AUTH@._opng_mark_roads (connection_id, GUID) VALUES (CONNECTION_ID(), p_guid);
  IF p_bank IS NULL THEN
    UPDATE @AUTH@.opng SET wyslano_przelew = 0, status_przelewu = p_status WHERE GUID = p_guid;
  ELSE
    UPDATE @AUTH@.opng SET wyslano_przelew = p_bank WHERE GUID = p_guid;
  END IF;
  SET v_changed = ROW_COUNT() > 0;
  DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
  IF v_changed THEN
    INSERT INTO @AUTH@.`log` (miejsce, czynnosc, info, GUIDlink, table_link)
      VALUES (3, 3, 'Ręczna modyfikacja statusu przelewu', p_guid, 'opng');
  END IF;
  IF v_txn THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT przelewy_status_zmien;
  END IF;
  SELECT v_changed AS Zmienione;
END
