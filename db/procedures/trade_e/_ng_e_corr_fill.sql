CREATE OR REPLACE PROCEDURE _ng_e_corr_fill(IN p_guid VARCHAR(38), IN p_source VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The correction rows of this session's copy p_guid made anew: one per
  -- position of the corrected document p_source. "Was" (b_) is the position
  -- after the corrections saved before this one (their quantities and
  -- values added, the prices, rate, VAT and texts of the latest of them;
  -- delivery-difference protocols 64, 65, 66 and returns 70 left out).
  -- "Is" (j_) is "was" changed by what the copy's own correction positions
  -- (GUIDKorPO) hold; where the copy holds positions of its own (a stored
  -- correction opened again) a row without one is removed (deleted 1).
  -- A stored correction whose positions do not name the positions they
  -- correct (saved so by an earlier road) has each of them taken, by its
  -- number, as the correction of the first corrected position of the same
  -- goods that none names yet; a position left without one stays as it is.
  -- Only the owner of the copy fills it (the caller checked).
BEGIN
  DECLARE v_idn INT DEFAULT 0;
  DECLARE v_own INT DEFAULT 0;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_pos, v_towr, v_orig VARCHAR(38);
  DECLARE c_unlinked CURSOR FOR
    SELECT GUID, IdnTowr FROM @AUTH@.oppo_e
     WHERE IdnOper_e = p_guid AND GUIDKorPO = '' AND IdnTowr <> '' ORDER BY lp, idn;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  SELECT IFNULL(MAX(idn), 0) INTO v_idn FROM @AUTH@.opng WHERE GUID = p_guid;
  IF p_source <> '' THEN
    OPEN c_unlinked;
    unlinked: LOOP
      FETCH c_unlinked INTO v_pos, v_towr;
      IF v_done THEN
        LEAVE unlinked;
      END IF;
      SET v_orig = (SELECT o.GUID FROM @AUTH@.oppo o
                     WHERE o.GUIDNg = p_source AND o.deleted = 0 AND o.IdnTowr = v_towr
                       AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e x WHERE x.IdnOper_e = p_guid AND x.GUIDKorPO = o.GUID)
                     ORDER BY o.lp, o.idn LIMIT 1);
      IF v_orig IS NOT NULL THEN
        UPDATE @AUTH@.oppo_e SET GUIDKorPO = v_orig WHERE GUID = v_pos;
      END IF;
    END LOOP;
    CLOSE c_unlinked;
  END IF;
  SELECT COUNT(*) INTO v_own FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND GUIDKorPO <> '';
  DELETE FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid;
  INSERT INTO @AUTH@.oppo_corr_e (GUID, IdnOper_corr, GUID_orig, GUID_corr_prev, lp_corr, IdnTowr, towrsymb, towrnazwa,
      b_idnTowr, b_towrsymb, b_towrnazwa, b_towrnazwa2, b_pkwiu, b_Jednostka, b_nrseryjny, b_uwagi, b_uwagi2,
      b_Rodzaj_Przeliczenia, b_kurs, b_ilosc, b_cenanet, b_cenabrt, b_rabat, b_idnvat, b_wartnet, b_wartnetWal,
      b_wartbrtWal, b_wartvat, b_wartbrt)
    SELECT CONCAT('{', UPPER(UUID()), '}'), p_guid, o.GUID, IFNULL(l.GUID, ''), o.lp,
           IFNULL(l.IdnTowr, o.IdnTowr), IFNULL(l.towrsymb, o.towrsymb), IFNULL(l.towrnazwa, o.towrnazwa),
           IFNULL(l.IdnTowr, o.IdnTowr), IFNULL(l.towrsymb, o.towrsymb), IFNULL(l.towrnazwa, o.towrnazwa),
           IFNULL(l.towrnazwa2, o.towrnazwa2), IFNULL(l.pkwiu, o.pkwiu), IFNULL(l.jednostka, o.jednostka),
           IFNULL(l.nrseryjny, o.nrseryjny), IFNULL(l.uwagi, o.uwagi), IFNULL(l.uwagi2, o.uwagi2),
           IFNULL(l.Rodzaj_Przeliczenia, o.Rodzaj_Przeliczenia), IFNULL(l.kurs, o.kurs),
           o.ilosc + IFNULL(s.ilosc, 0), IFNULL(l.cenanet, o.cenanet), IFNULL(l.cenabrt, o.cenabrt),
           IFNULL(l.rabat, o.rabat), IFNULL(l.idnvat, o.idnvat), o.wartnet + IFNULL(s.wartnet, 0),
           o.wartnetWal + IFNULL(s.wartnetWal, 0), o.wartbrtWal + IFNULL(s.wartbrtWal, 0),
           o.wartvat + IFNULL(s.wartvat, 0), o.wartbrt + IFNULL(s.wartbrt, 0)
      FROM @AUTH@.oppo o
      LEFT JOIN (SELECT k.GUIDKorPO AS g, SUM(k.ilosc) AS ilosc, SUM(k.wartnet) AS wartnet,
                        SUM(k.wartnetWal) AS wartnetWal, SUM(k.wartbrtWal) AS wartbrtWal, SUM(k.wartvat) AS wartvat,
                        SUM(k.wartbrt) AS wartbrt, MAX(kn.idn) AS last_idn
                   FROM @AUTH@.oppo k JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
                  WHERE k.deleted = 0 AND kn.deleted = 0 AND kn.rodzaj NOT IN (64, 65, 66, 70)
                    AND kn.GUID <> p_guid AND (v_idn = 0 OR kn.idn < v_idn)
                    AND k.GUIDKorPO IN (SELECT p.GUID FROM @AUTH@.oppo p WHERE p.GUIDNg = p_source)
                  GROUP BY k.GUIDKorPO) s ON s.g = o.GUID
      LEFT JOIN @AUTH@.opng ln ON ln.idn = s.last_idn
      LEFT JOIN @AUTH@.oppo l ON l.GUIDNg = ln.GUID AND l.GUIDKorPO = o.GUID AND l.deleted = 0
     WHERE o.GUIDNg = p_source AND p_source <> '' AND o.deleted = 0
     GROUP BY o.GUID
     ORDER BY o.lp;
  UPDATE @AUTH@.oppo_corr_e
     SET j_idnTowr = b_idnTowr, j_towrsymb = b_towrsymb, j_towrnazwa = b_towrnazwa, j_towrnazwa2 = b_towrnazwa2,
         j_pkwiu = b_pkwiu, j_Jednostka = b_Jednostka, j_nrseryjny = b_nrseryjny, j_uwagi = b_uwagi,
         j_uwagi2 = b_uwagi2, j_Rodzaj_Przeliczenia = b_Rodzaj_Przeliczenia, j_kurs = b_kurs, j_ilosc = b_ilosc,
         j_cenanet = b_cenanet, j_cenabrt = b_cenabrt, j_rabat = b_rabat, j_idnvat = b_idnvat, j_wartnet = b_wartnet,
         j_wartnetWal = b_wartnetWal, j_wartbrtWal = b_wartbrtWal, j_wartvat = b_wartvat, j_wartbrt = b_wartbrt,
         j_grp_TowrNazwa = b_grp_TowrNazwa, j_grp_TowrSymb = b_grp_TowrSymb, j_grp_Ilosc = b_grp_Ilosc,
         j_grp_Jednostka = b_grp_Jednostka, corr_dirty = 0
   WHERE IdnOper_corr = p_guid;
  IF v_own > 0 THEN
    -- A stored correction: its positions say what each row is now.
    UPDATE @AUTH@.oppo_corr_e c
      JOIN (SELECT GUIDKorPO AS g, MAX(GUID) AS pos FROM @AUTH@.oppo_e
             WHERE IdnOper_e = p_guid AND GUIDKorPO <> '' GROUP BY GUIDKorPO) m ON m.g = c.GUID_orig
      JOIN @AUTH@.oppo_e e ON e.GUID = m.pos
       SET c.j_idnTowr = e.IdnTowr, c.j_towrsymb = e.towrsymb, c.j_towrnazwa = e.towrnazwa,
           c.j_towrnazwa2 = e.towrnazwa2, c.j_pkwiu = e.pkwiu, c.j_Jednostka = e.jednostka,
           c.j_nrseryjny = e.nrseryjny, c.j_uwagi = e.uwagi, c.j_uwagi2 = e.uwagi2,
           c.j_Rodzaj_Przeliczenia = e.Rodzaj_Przeliczenia, c.j_kurs = e.kurs, c.j_ilosc = c.b_ilosc + e.ilosc,
           c.j_cenanet = e.cenanet, c.j_cenabrt = e.cenabrt, c.j_rabat = e.rabat, c.j_idnvat = e.idnvat,
           c.j_wartnet = c.b_wartnet + e.wartnet, c.j_wartnetWal = c.b_wartnetWal + e.wartnetWal,
           c.j_wartbrtWal = c.b_wartbrtWal + e.wartbrtWal, c.j_wartvat = c.b_wartvat + e.wartvat,
           c.j_wartbrt = c.b_wartbrt + e.wartbrt, c.corr_dirty = 0
     WHERE c.IdnOper_corr = p_guid;
    UPDATE @AUTH@.oppo_corr_e c
       SET c.deleted = 1
     WHERE c.IdnOper_corr = p_guid
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_guid AND e.GUIDKorPO = c.GUID_orig);
  END IF;
  -- Filled, not typed: nothing to count.
  UPDATE @AUTH@.oppo_corr_e SET corr_dirty = 0 WHERE IdnOper_corr = p_guid;
  CALL _ng_e_corr_diff(p_guid, '');
END
