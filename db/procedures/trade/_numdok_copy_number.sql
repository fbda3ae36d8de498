CREATE OR REPLACE PROCEDURE _numdok_copy_number(IN p_guid VARCHAR(38), IN p_field VARCHAR(30), IN p_table VARCHAR(20),
                                                IN p_rodzaj INT, IN p_series INT, IN p_mask VARCHAR(100),
                                                IN p_magazyn INT, OUT p_nr INT, OUT p_text VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A number for the field p_field of the edit copy p_guid being applied
  -- (_ng_e_apply, in its own transaction): the next number of p_table's
  -- series (numdok, or numwewn for the internal number) of the numbering
  -- kind p_rodzaj and the series p_series (1 or the warehouse group),
  -- counted per year of the copy's issue date where the mask holds the year,
  -- made of the mask as the classic save's draw makes it (_numdok_template:
  -- p_magazyn for %M, the copy's date, warehouses, proof kind, VAT register
  -- and the session's person), passing over a
  -- number held by another open transaction (_numdok_take) or carried by
  -- another header of the copy's kind (_numdok_is_taken). The session must
  -- be allowed to issue the copy's kind in its period (_numdok_may_issue).
  -- The caller writes it, and calls again for the next number when the
  -- unique rule refuses it.
  -- Internal: called by the edit copy's apply only (not granted).
BEGIN
  DECLARE v_kind, v_zmag, v_domag, v_numbered_by INT DEFAULT NULL;
  DECLARE v_wystaw, v_sprzed, v_wplywu DATE;
  DECLARE v_tries, v_taken INT DEFAULT 0;
  DECLARE v_rv INT DEFAULT 0;
  DECLARE v_proof, v_vat, v_symbol, v_target_symbol VARCHAR(50) DEFAULT '';
  DECLARE v_surname VARCHAR(100) DEFAULT '';
  DECLARE v_template VARCHAR(200);
  SELECT rodzaj, datawystaw, datasprzed, datawplywu, zmagazynu, domagazynu
    INTO v_kind, v_wystaw, v_sprzed, v_wplywu, v_zmag, v_domag
    FROM @AUTH@.opng_e_core WHERE GUID = p_guid LIMIT 1;
  IF v_kind IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko zapisywanemu dokumentowi.';
  END IF;
  CALL _numdok_may_issue(v_kind, v_wystaw, v_sprzed, v_wplywu);
  -- The texts the mask prints, read before the series is taken.
  IF LOCATE(BINARY '%O', p_mask) > 0 OR (p_table = 'numwewn' AND LOCATE(BINARY '%V', p_mask) > 0) THEN
    SELECT RodzajDowodu, RV_Id INTO v_proof, v_rv FROM @AUTH@.opng_e WHERE GUID = p_guid LIMIT 1;
    IF p_table = 'numwewn' AND v_rv <> 0 THEN
      SELECT IFNULL(MAX(symbol), '') INTO v_vat FROM @AUTH@.rejestry_vat WHERE idn = v_rv;
    END IF;
  END IF;
  IF LOCATE(BINARY '%A', p_mask) > 0 OR LOCATE(BINARY '%F', p_mask) > 0 THEN
    CALL _numdok_warehouse_symbols(v_kind, v_zmag, v_domag, v_symbol, v_target_symbol);
  END IF;
  SELECT rodzaj_op_numeracji INTO v_numbered_by FROM @AUTH@.operdoc WHERE rodzaj = v_kind LIMIT 1;
  IF p_table = 'numdok' AND p_field <> 'lp_ks_podawcza_str' AND p_rodzaj IN (v_kind, IFNULL(v_numbered_by, v_kind))
     AND LOCATE(BINARY '%U', p_mask) > 0 THEN
    SELECT IFNULL(MAX(Nazwisko), '') INTO v_surname FROM @AUTH@.osoby WHERE GUID = _sys_session_person();
  END IF;
  SET v_template = _numdok_template(p_mask, v_wystaw, p_magazyn, v_symbol, v_proof, v_vat,
                                    IF(p_table = 'numwewn', 0, v_domag), IF(p_table = 'numwewn', '', v_target_symbol),
                                    v_surname);
  number: LOOP
    SET v_tries = v_tries + 1;
    IF v_tries > 1000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte.';
    END IF;
    CALL _numdok_take(p_table, p_rodzaj, p_series,
                      IF(IFNULL(p_mask, '') = '' OR LOCATE(BINARY '%Y', p_mask) > 0, YEAR(IFNULL(v_wystaw, CURDATE())), 0),
                      1, p_nr);
    SET p_text = _numdok_fill(v_template, p_nr);
    -- Read by a SELECT, which takes no lock whatever the isolation level.
    SELECT _numdok_is_taken(p_field, p_text, v_kind, p_guid, v_wystaw) INTO v_taken;
    IF NOT v_taken THEN
      LEAVE number;
    END IF;
  END LOOP;
END
