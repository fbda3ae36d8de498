CREATE OR REPLACE PROCEDURE _po_e_recalc(IN p_guid VARCHAR(38), IN p_pos VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Recomputes with the position calculator (_po_e_calc) the copy's
  -- positions marked as changed (p_pos: that position only, marked or not),
  -- in the header's currency and rate, and clears their marks (0 and 2 are
  -- both clear: the value changes, so the trigger does not mark it again). Prices keep 2
  -- decimals in złoty and 4 in a foreign currency or at a rate other than 1.
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_pos VARCHAR(38);
  DECLARE v_mode, v_vat INT;
  DECLARE v_kor, v_foreign INT DEFAULT 0;
  DECLARE Q, C, W, R, CR, CNPL, NW, N, V, VT, G, GW, CB, CWR, K, KN, CLO, FEE DECIMAL(65,30);
  DECLARE c CURSOR FOR
    SELECT GUID FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND ng_e_dirty = 1 AND p_pos = ''
    UNION ALL SELECT GUID FROM @AUTH@.oppo_e WHERE GUID = p_pos AND IdnOper_e = p_guid;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  SELECT korektaGUID <> '', waluta <> 0 INTO v_kor, v_foreign FROM @AUTH@.opng_e WHERE GUID = p_guid;
  OPEN c;
  positions: LOOP
    FETCH c INTO v_pos;
    IF v_done THEN
      LEAVE positions;
    END IF;
    SELECT Rodzaj_Przeliczenia, idnvat, ilosc, cenanet, wspolplatnosc, rabat, CenaNetWalzRab, wartnetWal, wartnet,
           wartvat, wartbrt, wartbrtWal, cenabrt, kurs, koszt_nabycia, wartclo, oplata_produktowa
      INTO v_mode, v_vat, Q, C, W, R, CR, NW, N, VT, G, GW, CB, K, KN, CLO, FEE
      FROM @AUTH@.oppo_e WHERE GUID = v_pos;
    SET V = _ng_e_vat_rate(v_vat), CNPL = 0, CWR = 0;
    CALL _po_e_calc(v_mode, v_kor, v_foreign, 2, 4, 0, Q, C, W, R, CR, CNPL, NW, N, V, VT, G, GW, CB, CWR, K, KN, CLO, FEE);
    UPDATE @AUTH@.oppo_e
       SET cenanet = ROUND(C, 4), rabat = ROUND(R, 4), CenaNetWalzRab = ROUND(CR, 4), wartnetWal = ROUND(NW, 4),
           wartnet = ROUND(N, 4), wartvat = ROUND(VT, 4), wartbrt = ROUND(G, 4), wartbrtWal = ROUND(GW, 4),
           cenabrt = ROUND(CB, 4), vatWal = ROUND(GW - NW, 4), ng_e_dirty = IF(ng_e_dirty = 2, 0, 2)
     WHERE GUID = v_pos;
  END LOOP;
  CLOSE c;
END
