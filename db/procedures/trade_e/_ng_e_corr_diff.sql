CREATE OR REPLACE PROCEDURE _ng_e_corr_diff(IN p_guid VARCHAR(38), IN p_unused VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The differences (d_ = j_ - b_) and the state (Changed: 0 as it was,
  -- 1 changed, 2 removed) of the correction rows of this session's copy,
  -- then the copy's correction positions from them: one position per row
  -- not removed (GUIDKorPO the corrected position), its quantity and values
  -- the differences, its prices, VAT, mode, rate and texts what the row is
  -- to be, its "_Bylo" columns what it was. Those positions are never
  -- counted again by the calculator (ng_e_dirty 0): their values are
  -- differences, not quantity times price. The VAT table and the totals
  -- follow. The caller checked the ownership.
BEGIN
  UPDATE @AUTH@.oppo_corr_e
     SET d_ilosc = j_ilosc - b_ilosc, d_cenanet = j_cenanet - b_cenanet, d_cenabrt = j_cenabrt - b_cenabrt,
         d_rabat = j_rabat - b_rabat, d_idnvat = j_idnvat - b_idnvat, d_wartnet = j_wartnet - b_wartnet,
         d_wartnetWal = j_wartnetWal - b_wartnetWal, d_wartbrtWal = j_wartbrtWal - b_wartbrtWal,
         d_wartvat = j_wartvat - b_wartvat, d_wartbrt = j_wartbrt - b_wartbrt,
         d_Rodzaj_Przeliczenia = j_Rodzaj_Przeliczenia - b_Rodzaj_Przeliczenia,
         Changed = IF(deleted <> 0, 2,
                      IF(j_idnTowr = b_idnTowr AND j_Rodzaj_Przeliczenia = b_Rodzaj_Przeliczenia AND j_ilosc = b_ilosc
                         AND j_cenanet = b_cenanet AND j_cenabrt = b_cenabrt AND j_rabat = b_rabat
                         AND j_idnvat = b_idnvat AND j_wartnet = b_wartnet AND j_kurs = b_kurs
                         AND j_wartnetWal = b_wartnetWal AND j_wartbrtWal = b_wartbrtWal AND j_wartvat = b_wartvat
                         AND j_wartbrt = b_wartbrt, 0, 1))
   WHERE IdnOper_corr = p_guid;
  DELETE e FROM @AUTH@.oppo_e e
   WHERE e.IdnOper_e = p_guid AND e.GUIDKorPO <> ''
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_corr_e c
                      WHERE c.IdnOper_corr = p_guid AND c.GUID_orig = e.GUIDKorPO AND c.deleted = 0);
  UPDATE @AUTH@.oppo_e e
    JOIN @AUTH@.oppo_corr_e c ON c.IdnOper_corr = p_guid AND c.GUID_orig = e.GUIDKorPO AND c.deleted = 0
     SET e.lp = c.lp_corr, e.IdnTowr = c.j_idnTowr, e.towrsymb = c.j_towrsymb, e.towrnazwa = c.j_towrnazwa,
         e.towrnazwa2 = c.j_towrnazwa2, e.pkwiu = c.j_pkwiu, e.jednostka = c.j_Jednostka, e.nrseryjny = c.j_nrseryjny,
         e.uwagi = c.j_uwagi, e.uwagi2 = c.j_uwagi2, e.Rodzaj_Przeliczenia = c.j_Rodzaj_Przeliczenia,
         e.kurs = c.j_kurs, e.ilosc = c.d_ilosc, e.cenanet = c.j_cenanet, e.cenabrt = c.j_cenabrt,
         e.rabat = c.j_rabat, e.idnvat = c.j_idnvat, e.wartnet = c.d_wartnet, e.wartnetWal = c.d_wartnetWal,
         e.wartbrtWal = c.d_wartbrtWal, e.wartvat = c.d_wartvat, e.wartbrt = c.d_wartbrt, e.ilosc_Bylo = c.b_ilosc,
         e.cenanet_Bylo = c.b_cenanet, e.Rabat_Bylo = c.b_rabat, e.idnvat_Bylo = c.b_idnvat, e.kurs_Bylo = c.b_kurs,
         e.wartnetWal_Bylo = c.b_wartnetWal, e.wartBrt_Bylo = c.b_wartbrt, e.cenabrt_Bylo = c.b_cenabrt,
         e.wartnet_Bylo = c.b_wartnet, e.wartvat_Bylo = c.b_wartvat, e.ng_e_dirty = 0
   WHERE e.IdnOper_e = p_guid;
  -- The position trigger marks a position whose calculator inputs changed
  -- (a rate, a gross-typed row) for the calculator when the statement leaves
  -- the mark as it was; a correction's position is never counted by it, so
  -- the mark is taken off again.
  UPDATE @AUTH@.oppo_e SET ng_e_dirty = 0 WHERE IdnOper_e = p_guid AND GUIDKorPO <> '' AND ng_e_dirty <> 0;
  INSERT INTO @AUTH@.oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, GUIDKorPO, lp, IdnTowr, towrsymb, towrnazwa, towrnazwa2,
                             pkwiu, jednostka, nrseryjny, uwagi, uwagi2, Rodzaj_Przeliczenia, kurs, ilosc, cenanet,
                             cenabrt, rabat, idnvat, wartnet, wartnetWal, wartbrtWal, wartvat, wartbrt, ilosc_Bylo,
                             cenanet_Bylo, Rabat_Bylo, idnvat_Bylo, kurs_Bylo, wartnetWal_Bylo, wartBrt_Bylo,
                             cenabrt_Bylo, wartnet_Bylo, wartvat_Bylo, usluga, zmagazynu, domagazynu, waluta, rodzaj,
                             rodzaj_typ, datawystaw, kontrGUID, tymczasowa, ng_e_dirty)
    SELECT CONCAT('{', UPPER(UUID()), '}'), p_guid, p_guid, '', c.GUID_orig, c.lp_corr, c.j_idnTowr, c.j_towrsymb,
           c.j_towrnazwa, c.j_towrnazwa2, c.j_pkwiu, c.j_Jednostka, c.j_nrseryjny, c.j_uwagi, c.j_uwagi2,
           c.j_Rodzaj_Przeliczenia, c.j_kurs, c.d_ilosc, c.j_cenanet, c.j_cenabrt, c.j_rabat, c.j_idnvat, c.d_wartnet,
           c.d_wartnetWal, c.d_wartbrtWal, c.d_wartvat, c.d_wartbrt, c.b_ilosc, c.b_cenanet, c.b_rabat, c.b_idnvat,
           c.b_kurs, c.b_wartnetWal, c.b_wartbrt, c.b_cenabrt, c.b_wartnet, c.b_wartvat, IFNULL(o.usluga, 0),
           h.zmagazynu, h.domagazynu, h.waluta, h.rodzaj, h.rodzaj_typ, h.datawystaw, h.kontrGUID, h.tymczasowa, 0
      FROM @AUTH@.oppo_corr_e c
      JOIN @AUTH@.opng_e h ON h.GUID = p_guid
      LEFT JOIN @AUTH@.oppo o ON o.GUID = c.GUID_orig
     WHERE c.IdnOper_corr = p_guid AND c.deleted = 0
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_guid AND e.GUIDKorPO = c.GUID_orig)
     ORDER BY c.lp_corr;
  CALL _ng_e_totals(p_guid, 0);
END
