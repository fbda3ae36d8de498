CREATE OR REPLACE PROCEDURE opng_number_draw(IN p_guid VARCHAR(38), IN p_field VARCHAR(30), IN p_table VARCHAR(20),
                                             IN p_rodzaj INT, IN p_magazyn INT, IN p_template VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of a document being saved, given by the server inside the
  -- save's transaction and written into it: p_field (nrdokfin, nrdokmag,
  -- nrdokkas, lp_ks_podawcza_str, or nrwewn from the internal series,
  -- p_table numwewn) of the header p_guid, which this transaction sees in
  -- opng, not deleted, with that field empty. The series is p_table's of
  -- the numbering kind p_rodzaj (the header's kind, the kind it is numbered
  -- by, or for the warehouse number a warehouse kind) and the header's
  -- warehouse p_magazyn: 1 where the kind shares one series, the warehouse
  -- for the cash kinds, else its group (the warehouse without one), counted
  -- per year of the issue date where the kind's mask holds the year.
  -- p_template is the number as the program made it of the mask with every
  -- text but the counter in place (_numdok_fill). The caller's session must
  -- be allowed to issue the kind in its period (_numdok_may_issue). A
  -- financial number the unique rule holds for that another header of the
  -- kind and year carries already (also a deleted one: _numdok_is_taken),
  -- or that the rule refuses or another transaction holds the place of
  -- (_opng_number_write), is passed over for the series' next one. Answers
  -- one row: Nr, the counter, and Numer, the number written.
BEGIN
  DECLARE v_idn, v_found, v_deleted, v_rodzaj, v_zmag, v_domag INT DEFAULT NULL;
  DECLARE v_k, v_grupa, v_shared, v_series, v_year, v_nr INT DEFAULT 0;
  DECLARE v_written, v_tries, v_taken INT DEFAULT 0;
  DECLARE v_current VARCHAR(100);
  DECLARE v_text VARCHAR(100);
  DECLARE v_mask VARCHAR(50);
  DECLARE v_wystaw, v_sprzed, v_wplywu DATE;
  IF p_field IS NULL OR p_field NOT IN ('nrdokfin', 'nrdokmag', 'nrdokkas', 'lp_ks_podawcza_str', 'nrwewn')
     OR p_table IS NULL OR p_table NOT IN ('numdok', 'numwewn') OR (p_field = 'nrwewn') <> (p_table = 'numwewn') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane pole numeru dokumentu.';
  END IF;
  -- The row by its key (a locking read by the GUID's index would hold the
  -- gaps beside it against other saves' new headers).
  SELECT MAX(idn) INTO v_idn FROM @AUTH@.opng WHERE GUID = p_guid;
  SELECT 1, deleted, rodzaj, zmagazynu, domagazynu, datawystaw, datasprzed, datawplywu,
         CASE p_field WHEN 'nrdokfin' THEN nrdokfin WHEN 'nrdokmag' THEN nrdokmag WHEN 'nrdokkas' THEN nrdokkas
                      WHEN 'lp_ks_podawcza_str' THEN lp_ks_podawcza_str ELSE nrwewn END
    INTO v_found, v_deleted, v_rodzaj, v_zmag, v_domag, v_wystaw, v_sprzed, v_wplywu, v_current
    FROM @AUTH@.opng WHERE idn = v_idn FOR UPDATE;
  IF v_found IS NULL OR v_deleted <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko zapisywanemu dokumentowi.';
  END IF;
  IF TRIM(IFNULL(v_current, '')) NOT IN ('', 'LOCKED') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument ma już ten numer.';
  END IF;
  CALL _numdok_may_issue(v_rodzaj, v_wystaw, v_sprzed, v_wplywu);
  -- The numbering kind: the header's own, the one it is numbered by, or a
  -- warehouse kind for the warehouse number.
  SELECT MAX(rodzaj), MAX(grupa) INTO v_k, v_grupa FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj;
  IF v_k IS NULL OR p_magazyn IS NULL OR p_magazyn NOT IN (v_zmag, v_domag)
     OR NOT (p_rodzaj = v_rodzaj
             OR p_rodzaj = (SELECT rodzaj_op_numeracji FROM @AUTH@.operdoc WHERE rodzaj = v_rodzaj LIMIT 1)
             OR (p_field = 'nrdokmag' AND MOD(MOD(v_grupa, 128) + 128, 128) = 2)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej serii numeracji dokumentów.';
  END IF;
  SELECT IF(p_table = 'numwewn', wspolna_wewn, wspolna), IF(p_table = 'numwewn', mask_wewn, mask)
    INTO v_shared, v_mask FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj LIMIT 1;
  SET v_series = p_magazyn;
  IF v_shared <> 0 THEN
    SET v_series = 1;
  ELSEIF p_rodzaj NOT IN (20, 21, 22) THEN
    SELECT IF(grupa > 0, grupa, p_magazyn) INTO v_series FROM @AUTH@.Magazyny WHERE IdnMagazynu = p_magazyn LIMIT 1;
  END IF;
  SET v_year = IF(IFNULL(v_mask, '') = '' OR LOCATE(BINARY '%Y', v_mask) > 0, YEAR(IFNULL(v_wystaw, CURDATE())), 0);
  number: LOOP
    SET v_tries = v_tries + 1;
    IF v_tries > 1000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte.';
    END IF;
    CALL _numdok_take(p_table, p_rodzaj, v_series, v_year, 1, v_nr);
    SET v_text = _numdok_fill(p_template, v_nr);
    -- Read by a SELECT: in an IF or a SET the read would lock the gap
    -- beside the number to the commit, and hold up every other save whose
    -- number falls into it.
    SELECT _numdok_is_taken(p_field, v_text, v_rodzaj, p_guid, v_wystaw) INTO v_taken;
    IF NOT v_taken THEN
      CALL _opng_number_write(v_idn, p_field, v_text, v_written);
      IF v_written THEN
        LEAVE number;
      END IF;
    END IF;
  END LOOP;
  SELECT v_nr AS Nr, v_text AS Numer;
END
