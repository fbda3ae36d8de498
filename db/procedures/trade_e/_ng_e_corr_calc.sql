CREATE OR REPLACE PROCEDURE _ng_e_corr_calc(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The "is" values of the marked correction rows of this session's copy
  -- (corr_dirty 1) counted by the position calculator in each row's own
  -- calculation mode: the mode's typed amount (0, 2, 3 the net price; 1 the
  -- net in currency; 4 the gross; 5 the gross price; 6 and 7 none: their
  -- amounts stay) with the quantity, discount, VAT and rate give the rest.
  -- Rows removed from the correction or locked ("Zablokuj") keep their
  -- values. The marks are cleared. The caller checked the ownership.
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_row VARCHAR(38);
  DECLARE v_mode, v_vat INT;
  DECLARE v_foreign INT DEFAULT 0;
  DECLARE Q, C, W, R, CR, CNPL, NW, N, V, VT, G, GW, CB, CWR, K DECIMAL(65,30);
  DECLARE c CURSOR FOR
    SELECT GUID FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid AND corr_dirty = 1 AND deleted = 0 AND Fixed = 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  SELECT waluta <> 0 INTO v_foreign FROM @AUTH@.opng_e WHERE GUID = p_guid;
  OPEN c;
  corr_rows: LOOP
    FETCH c INTO v_row;
    IF v_done THEN
      LEAVE corr_rows;
    END IF;
    SELECT j_Rodzaj_Przeliczenia, j_idnvat, j_ilosc, j_cenanet, j_rabat, j_wartnetWal, j_wartnet, j_wartvat,
           j_wartbrt, j_wartbrtWal, j_cenabrt, j_kurs
      INTO v_mode, v_vat, Q, C, R, NW, N, VT, G, GW, CB, K
      FROM @AUTH@.oppo_corr_e WHERE GUID = v_row;
    IF v_mode BETWEEN 0 AND 5 THEN
      SET V = _ng_e_vat_rate(v_vat), W = 0, CR = 0, CNPL = 0, CWR = 0;
      CALL _po_e_calc(v_mode, 1, IFNULL(v_foreign, 0), 2, 4, 0, Q, C, W, R, CR, CNPL, NW, N, V, VT, G, GW, CB, CWR,
                      K, 0, 0, 0);
      UPDATE @AUTH@.oppo_corr_e
         SET j_cenanet = _po_e_e4(C), j_rabat = R, j_wartnetWal = ROUND(NW, 4), j_wartnet = ROUND(N, 4),
             j_wartvat = ROUND(VT, 4), j_wartbrt = ROUND(G, 4), j_wartbrtWal = ROUND(GW, 4), j_cenabrt = _po_e_e4(CB)
       WHERE GUID = v_row;
    END IF;
  END LOOP;
  CLOSE c;
  UPDATE @AUTH@.oppo_corr_e SET corr_dirty = 0 WHERE IdnOper_corr = p_guid AND corr_dirty <> 0;
END
