CREATE OR REPLACE PROCEDURE _zmng_number_give(IN p_guid VARCHAR(38), IN p_source VARCHAR(38), IN p_prefix VARCHAR(20),
                                              OUT o_nr INT, OUT o_text VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number (nrzamw) of an order being saved, given by the server inside
  -- the save's transaction and written into the order p_guid, which must
  -- stand (one order of the key) without a number yet and which the caller may change
  -- (_zmng_guard_rights). The series is the kind's (operdoc: the kind it is
  -- numbered by, its mask), of the order's warehouse (1 for none) or the
  -- warehouse's group, counted per year of the issue date where the mask
  -- holds the year; the number is made of the mask and the order's own
  -- values (its date, warehouse and its symbol, proof kind, the session
  -- person's surname), so a station cannot choose it, and a number another
  -- order of the kind carries is passed over. A clone that keeps its
  -- source's number (p_source the source order's GUID) is numbered p_prefix
  -- (up to 10 characters) and the source's number instead. Answers one row:
  -- the counter (0 for a clone's number) and the number written.
  -- Internal: called by zmng_number_draw and the edit copy's apply (not granted).
BEGIN
  DECLARE v_idn, v_rodzaj, v_kind, v_mag, v_series, v_year, v_nr, v_tries, v_shared, v_group INT DEFAULT NULL;
  DECLARE v_current, v_text VARCHAR(100);
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_idnuser VARCHAR(50);
  DECLARE v_wystaw DATE;
  DECLARE v_mask VARCHAR(100);
  DECLARE v_proof, v_symbol, v_target VARCHAR(50) DEFAULT '';
  DECLARE v_surname VARCHAR(100) DEFAULT '';
  DECLARE v_template VARCHAR(200);
  DECLARE v_taken INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    CALL _opng_mark_road(IFNULL(p_guid, ''), 0);
    RESIGNAL;
  END;
  SELECT MAX(idn), COUNT(*) INTO v_idn, v_taken FROM @AUTH@.zmng WHERE GUID = p_guid;
  IF v_taken > 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie o takim identyfikatorze już istnieje.';
  END IF;
  SELECT rodzaj, nrzamw, datawystaw, IF(idnmagazyn > 0, idnmagazyn, 1), RodzajDowodu, ugrpGUID, idnuser
    INTO v_rodzaj, v_current, v_wystaw, v_mag, v_proof, v_ugrp, v_idnuser
    FROM @AUTH@.zmng WHERE idn = v_idn FOR UPDATE;
  IF v_rodzaj IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko zapisywanemu zamówieniu.';
  END IF;
  IF TRIM(IFNULL(v_current, '')) <> '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie ma już numer.';
  END IF;
  CALL _zmng_guard_rights(p_guid, v_rodzaj, v_ugrp, v_idnuser, 0);
  IF IFNULL(p_source, '') <> '' THEN
    SELECT MAX(nrzamw) INTO v_text FROM @AUTH@.zmng WHERE GUID = p_source AND GUID <> p_guid;
    IF IFNULL(v_text, '') = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma zamówienia źródłowego z numerem.';
    END IF;
    SET v_text = LEFT(CONCAT(LEFT(IFNULL(p_prefix, ''), 10), v_text), 50), v_nr = 0;
  ELSE
    CALL _numdok_may_issue(v_rodzaj, v_wystaw, NULL, NULL);
    SELECT IF(rodzaj_op_numeracji > 0, rodzaj_op_numeracji, rodzaj), mask, wspolna
      INTO v_kind, v_mask, v_shared FROM @AUTH@.operdoc WHERE rodzaj = v_rodzaj;
    SELECT MAX(IF(grupa > 0, grupa, IdnMagazynu)) INTO v_group FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_mag;
    SET v_series = IF(v_shared <> 0, 1, IFNULL(v_group, 1));
    SET v_year = IF(IFNULL(v_mask, '') = '' OR LOCATE(BINARY '%Y', v_mask) > 0, YEAR(IFNULL(v_wystaw, CURDATE())), 0);
    CALL _numdok_series_check('numdok', v_kind, v_series, v_year);
    IF LOCATE(BINARY '%A', v_mask) > 0 OR LOCATE(BINARY '%F', v_mask) > 0 THEN
      CALL _numdok_warehouse_symbols(v_rodzaj, v_mag, v_mag, v_symbol, v_target);
    END IF;
    IF LOCATE(BINARY '%U', v_mask) > 0 THEN
      SELECT IFNULL(MAX(Nazwisko), '') INTO v_surname FROM @AUTH@.osoby WHERE GUID = _sys_session_person();
    END IF;
    SET v_template = _numdok_template(v_mask, v_wystaw, v_mag, v_symbol, v_proof, '', 0, '', v_surname);
    SET v_tries = 0;
    number: LOOP
      SET v_tries = v_tries + 1;
      IF v_tries > 1000 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru zamówienia: kolejne numery serii są już zajęte.';
      END IF;
      CALL _number_take(0, 'numdok', v_kind, v_series, '', v_year, 1, v_nr);
      SET v_text = _numdok_fill(v_template, v_nr);
      SELECT COUNT(*) INTO v_taken FROM @AUTH@.zmng WHERE nrzamw = v_text AND rodzaj = v_rodzaj AND idn <> v_idn;
      IF v_taken = 0 THEN
        LEAVE number;
      END IF;
    END LOOP;
  END IF;
  CALL _opng_mark_road(p_guid, 1);
  UPDATE @AUTH@.zmng SET nrzamw = v_text WHERE idn = v_idn;
  CALL _opng_mark_road(p_guid, 0);
  SET o_nr = v_nr, o_text = v_text;
END
