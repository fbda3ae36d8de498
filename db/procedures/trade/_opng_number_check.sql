CREATE OR REPLACE PROCEDURE _opng_number_check(IN p_guid VARCHAR(38), IN p_field VARCHAR(30),
                                               IN p_table VARCHAR(20), IN p_rodzaj INT, IN p_magazyn INT,
                                               IN p_checked_idn INT, OUT o_idn INT, OUT o_rodzaj INT, OUT o_wystaw DATE,
                                               OUT o_series INT, OUT o_year INT, OUT o_template VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The checks of a number's draw (opng_number_draw): the header p_guid is
  -- this transaction's, not deleted, with the field p_field empty, and is
  -- locked; the caller's session may issue its kind in its period; the
  -- series exists. Answers the header's idn, kind and issue date, the
  -- series and year the number is counted in, and the number as the server
  -- makes it of the kind's mask with all but the counter in place
  -- (_numdok_template, of the header's own values: its date, warehouses,
  -- proof kind, VAT register and the session's person). Takes no number.
  -- Internal: called by the documents' numbering routines only (not granted).
BEGIN
  DECLARE v_idn, v_found, v_deleted, v_rodzaj, v_zmag, v_domag INT DEFAULT NULL;
  DECLARE v_k, v_grupa, v_shared, v_series, v_year INT DEFAULT 0;
  DECLARE v_numbered_by, v_group INT DEFAULT NULL;
  DECLARE v_current VARCHAR(100);
  DECLARE v_mask, v_own_mask VARCHAR(100);
  DECLARE v_proof, v_vat, v_symbol, v_target_symbol VARCHAR(50) DEFAULT '';
  DECLARE v_surname VARCHAR(100) DEFAULT '';
  DECLARE v_rv INT DEFAULT 0;
  DECLARE v_own INT DEFAULT 0;
  DECLARE v_wystaw, v_sprzed, v_wplywu DATE;
  IF p_field IS NULL OR p_field NOT IN ('nrdokfin', 'nrdokmag', 'nrdokkas', 'lp_ks_podawcza_str', 'nrwewn')
     OR p_table IS NULL OR p_table NOT IN ('numdok', 'numwewn') OR (p_field = 'nrwewn') <> (p_table = 'numwewn') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane pole numeru dokumentu.';
  END IF;
  -- The row by its key (a locking read by the GUID's index would hold the
  -- gaps beside it against other saves' new headers); a later number of
  -- the same save is given the key an earlier check found (p_checked_idn).
  IF IFNULL(p_checked_idn, 0) > 0 THEN
    SET v_idn = p_checked_idn;
  ELSE
    SELECT MAX(idn) INTO v_idn FROM @AUTH@.opng_core WHERE GUID = p_guid;
  END IF;
  SELECT 1, deleted, rodzaj, zmagazynu, domagazynu, datawystaw, datasprzed, datawplywu,
         CASE p_field WHEN 'nrdokfin' THEN nrdokfin WHEN 'nrdokmag' THEN nrdokmag WHEN 'nrdokkas' THEN nrdokkas
                      WHEN 'lp_ks_podawcza_str' THEN lp_ks_podawcza_str ELSE nrwewn END
    INTO v_found, v_deleted, v_rodzaj, v_zmag, v_domag, v_wystaw, v_sprzed, v_wplywu, v_current
    FROM @AUTH@.opng_core WHERE idn = v_idn FOR UPDATE;
  IF v_found IS NULL OR v_deleted <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko zapisywanemu dokumentowi.';
  END IF;
  IF TRIM(IFNULL(v_current, '')) NOT IN ('', 'LOCKED') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument ma już ten numer.';
  END IF;
  -- Whether the session may issue the header's kind in its period: once
  -- for the numbers of one save (p_checked_idn given: a check of the same
  -- header, locked since, has passed it).
  IF IFNULL(p_checked_idn, 0) = 0 THEN
    CALL _numdok_may_issue(v_rodzaj, v_wystaw, v_sprzed, v_wplywu);
  END IF;
  -- The numbering kind: the header's own, the one it is numbered by, or a
  -- warehouse kind for the warehouse number; its series is shared (1) or
  -- the warehouse's group (the cash kinds' cash desk). Read in one
  -- statement: the kind's row by its key, the rest by theirs.
  SELECT MAX(rodzaj), MAX(grupa), MAX(IF(p_table = 'numwewn', wspolna_wewn, wspolna)),
         MAX(IF(p_table = 'numwewn', mask_wewn, mask)),
         (SELECT rodzaj_op_numeracji FROM @AUTH@.operdoc WHERE rodzaj = v_rodzaj LIMIT 1),
         (SELECT IF(p_table = 'numwewn', mask_wewn, mask) FROM @AUTH@.operdoc WHERE rodzaj = v_rodzaj LIMIT 1),
         (SELECT IF(grupa > 0, grupa, p_magazyn) FROM @AUTH@.Magazyny WHERE IdnMagazynu = p_magazyn LIMIT 1)
    INTO v_k, v_grupa, v_shared, v_mask, v_numbered_by, v_own_mask, v_group
    FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj;
  IF v_k IS NULL OR p_magazyn IS NULL OR p_magazyn NOT IN (v_zmag, v_domag)
     OR NOT (p_rodzaj = v_rodzaj OR p_rodzaj = v_numbered_by
             OR (p_field = 'nrdokmag' AND MOD(MOD(v_grupa, 128) + 128, 128) = 2)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej serii numeracji dokumentów.';
  END IF;
  SET v_series = IF(v_shared <> 0, 1, IF(p_rodzaj NOT IN (20, 21, 22), IFNULL(v_group, p_magazyn), p_magazyn));
  SET v_year = IF(IFNULL(v_mask, '') = '' OR LOCATE(BINARY '%Y', v_mask) > 0, YEAR(IFNULL(v_wystaw, CURDATE())), 0);
  CALL _numdok_series_check(p_table, p_rodzaj, v_series, v_year);
  -- The number's own mask: the header kind's for its own numbers (also
  -- where another kind's series counts them), the warehouse kind's for the
  -- warehouse number it gives. Only the texts the mask prints are read.
  SET v_own = (p_rodzaj = v_rodzaj OR p_rodzaj = v_numbered_by);
  IF v_own THEN
    SET v_mask = v_own_mask;
  END IF;
  IF LOCATE(BINARY '%O', v_mask) > 0 OR (p_table = 'numwewn' AND LOCATE(BINARY '%V', v_mask) > 0) THEN
    SELECT RodzajDowodu, RV_Id INTO v_proof, v_rv FROM @AUTH@.opng WHERE idn = v_idn;
    IF p_table = 'numwewn' AND v_rv <> 0 THEN
      SELECT IFNULL(MAX(symbol), '') INTO v_vat FROM @AUTH@.rejestry_vat WHERE idn = v_rv;
    END IF;
  END IF;
  -- The document's warehouse prints as %A: the receiving one for a kind
  -- that takes goods in, else the issuing one.
  IF LOCATE(BINARY '%A', v_mask) > 0 OR LOCATE(BINARY '%F', v_mask) > 0 THEN
    CALL _numdok_warehouse_symbols(v_rodzaj, v_zmag, v_domag, v_symbol, v_target_symbol);
  END IF;
  IF v_own AND p_table = 'numdok' AND p_field <> 'lp_ks_podawcza_str' AND LOCATE(BINARY '%U', v_mask) > 0 THEN
    SELECT IFNULL(MAX(Nazwisko), '') INTO v_surname FROM @AUTH@.osoby WHERE GUID = _sys_session_person();
  END IF;
  SET o_template = _numdok_template(v_mask, v_wystaw, p_magazyn, v_symbol, v_proof, v_vat,
                                    IF(p_table = 'numwewn', 0, v_domag), IF(p_table = 'numwewn', '', v_target_symbol),
                                    v_surname);
  SET o_idn = v_idn, o_rodzaj = v_rodzaj, o_wystaw = v_wystaw, o_series = v_series, o_year = v_year;
END
