CREATE OR REPLACE PROCEDURE opng_E_LetPostCorr(IN p1 VARCHAR(255), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                               IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The correction rows of this session's copy after a change:
  --   '' (a row posted): the marked rows counted in their modes, the
  --     differences, the correction positions, the VAT table and totals;
  --   'Update.all.oppo_corr_e.rows': every row of the copy p_guid counted
  --     again (locked and removed rows excepted), then as '';
  --   'Reset.to.oryginal.1.oppo_corr_e.row': the row p_guid takes what it
  --     was again (p3 '1' also locks it), then as ''.
  -- One transaction of its own, refused inside the caller's; the copy's
  -- header row is held for the call.
BEGIN
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  IF IFNULL(p1, '') NOT IN ('', 'Update.all.oppo_corr_e.rows', 'Reset.to.oryginal.1.oppo_corr_e.row') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_E_LetPostCorr: nieznana akcja.';
  END IF;
  IF p1 = 'Reset.to.oryginal.1.oppo_corr_e.row' THEN
    SELECT IdnOper_corr INTO v_doc FROM @AUTH@.oppo_corr_e WHERE GUID = IFNULL(p_guid, '') LIMIT 1;
    IF v_doc IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie znaleziono pozycji korekty.';
    END IF;
  ELSE
    SET v_doc = IFNULL(p_guid, '');
  END IF;
  CALL _ng_e_no_transaction();
  CALL _ng_e_own(v_doc, '');
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      RESIGNAL;
    END;
    START TRANSACTION;
    DO (SELECT COUNT(*) FROM @AUTH@.opng_e WHERE GUID = v_doc FOR UPDATE);
    IF p1 = 'Update.all.oppo_corr_e.rows' THEN
      UPDATE @AUTH@.oppo_corr_e SET corr_dirty = 1 WHERE IdnOper_corr = v_doc AND deleted = 0 AND Fixed = 0;
    ELSEIF p1 = 'Reset.to.oryginal.1.oppo_corr_e.row' THEN
      UPDATE @AUTH@.oppo_corr_e
         SET j_idnTowr = b_idnTowr, j_towrsymb = b_towrsymb, j_towrnazwa = b_towrnazwa, j_towrnazwa2 = b_towrnazwa2,
             j_pkwiu = b_pkwiu, j_Jednostka = b_Jednostka, j_nrseryjny = b_nrseryjny, j_uwagi = b_uwagi,
             j_uwagi2 = b_uwagi2, j_Rodzaj_Przeliczenia = b_Rodzaj_Przeliczenia, j_kurs = b_kurs, j_ilosc = b_ilosc,
             j_cenanet = b_cenanet, j_cenabrt = b_cenabrt, j_rabat = b_rabat, j_idnvat = b_idnvat,
             j_wartnet = b_wartnet, j_wartnetWal = b_wartnetWal, j_wartbrtWal = b_wartbrtWal, j_wartvat = b_wartvat,
             j_wartbrt = b_wartbrt, Fixed = IF(p3 = '1', 1, Fixed)
       WHERE GUID = p_guid AND IdnOper_corr = v_doc;
      -- What it was needs no counting.
      UPDATE @AUTH@.oppo_corr_e SET corr_dirty = 0 WHERE GUID = p_guid;
    END IF;
    CALL _ng_e_corr_calc(v_doc);
    CALL _ng_e_corr_diff(v_doc, '');
    COMMIT;
  END;
END
