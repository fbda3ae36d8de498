CREATE OR REPLACE PROCEDURE rozrach_plan_termin_zaplaty(IN p_guids TEXT, IN p_data DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The planned payment date p_data of the documents p_guids (GUIDs
  -- separated by ';' or ','), in one unit (its own transaction, or behind a
  -- savepoint inside the caller's): each document's expected payment date
  -- and an activity-log entry for it (place 4000, activity 3, table opng,
  -- "Ustaw planowany termin zapłaty dla zaznaczonych <date>"). Answers ile,
  -- the documents changed. Refused as a whole: without a logged session or
  -- the right to work with the settlements (a level above 0 of
  -- "opng|rodzaj|RO"), without a date, without a document, or with a
  -- document that is not there, is deleted, is not subject to settlement
  -- or that the person may not see by its user group; the documents'
  -- guard judges each change as any other (a posted document keeps its dates).
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_rest TEXT DEFAULT REPLACE(IFNULL(p_guids, ''), ',', ';');
  DECLARE v_item VARCHAR(255);
  DECLARE v_list TEXT DEFAULT '';
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_ok INT DEFAULT 0;
  DECLARE v_info VARCHAR(255) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT rozrach_plan_sp;
    END IF;
    RESIGNAL;
  END;

  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  IF p_data IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj planowany termin zapłaty.';
  END IF;
  WHILE v_rest <> '' DO
    SET v_item = TRIM(SUBSTRING_INDEX(v_rest, ';', 1));
    SET v_rest = IF(LOCATE(';', v_rest) > 0, SUBSTRING(v_rest, LOCATE(';', v_rest) + 1), '');
    IF v_item <> '' AND NOT v_item REGEXP '^[-{}A-Za-z0-9]{1,38}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy identyfikator dokumentu.';
    END IF;
    IF v_item <> '' AND FIND_IN_SET(v_item, v_list) = 0 THEN
      SET v_n = v_n + 1;
      SET v_list = CONCAT_WS(',', NULLIF(v_list, ''), v_item);
    END IF;
  END WHILE;
  IF v_n = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano dokumentów.';
  END IF;

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT rozrach_plan_sp;
  END IF;
  SET v_started = 1;
  -- Every document locked in the order of its GUID and judged before anything is written.
  SELECT COUNT(*) INTO v_ok FROM (
    SELECT GUID FROM @AUTH@.opng
     WHERE FIND_IN_SET(GUID, v_list) > 0 AND deleted = 0 AND rozrachunek = 1
       AND (IFNULL(ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, ugrpGUID) <> 0)
     ORDER BY GUID FOR UPDATE) s;
  IF v_ok <> v_n THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
  END IF;
  SET v_info = CONCAT('Ustaw planowany termin zapłaty dla zaznaczonych ', DATE_FORMAT(p_data, '%Y-%m-%d'));
  INSERT INTO @AUTH@.`log` (miejsce, czynnosc, info, GUIDlink, table_link)
    SELECT 4000, 3, v_info, GUID, 'opng'
      FROM @AUTH@.opng WHERE FIND_IN_SET(GUID, v_list) > 0 ORDER BY GUID;
  UPDATE @AUTH@.opng SET dataplatnosci_oczekiwana = p_data WHERE FIND_IN_SET(GUID, v_list) > 0;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT rozrach_plan_sp;
  END IF;
  SELECT v_n AS ile;
END
