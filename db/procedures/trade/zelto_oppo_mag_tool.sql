CREATE OR REPLACE PROCEDURE zelto_oppo_mag_tool(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                                IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- 'UPDATE_OPNG_REC': after a document (opng, GUID p_guid) was saved, its
  -- stored header and positions are brought in step:
  --   * every position of the header (oppo.GUIDNg) takes the header's idn
  --     (idnoper) and, where it belongs to no invoice yet, as its financial
  --     document (idnOperfin: what a correction reads), kind and kind type, the three dates, the counterparty,
  --     the temporary and deleted marks, the header's warehouses where
  --     the position names none, and each of the header's categories
  --     (KatCol0..4) that is not -1;
  --   * the stock movements are valued (_oppo_wycena): the positions'
  --     cenamag and wartmag and the stock rows' values;
  --   * the header's ilepoz is the count of its positions and ilepozzreal
  --     is never above it; with positions, wartmag, waga and objetosc are
  --     the sums of the positions' own (a header without positions keeps
  --     what it holds).
  -- A missing or empty GUID changes nothing. It runs in the caller's
  -- transaction, so a rolled-back save takes it back.
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  IF p_action IS NULL OR p_action <> 'UPDATE_OPNG_REC' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_oppo_mag_tool: nieznana operacja.';
  END IF;
  IF p_guid IS NOT NULL AND p_guid <> '' THEN
    SELECT idn INTO v_idn FROM opng WHERE GUID = p_guid ORDER BY idn LIMIT 1;
  END IF;
  IF v_idn IS NOT NULL THEN
    UPDATE oppo P JOIN opng N ON N.idn = v_idn
       SET P.idnoper = N.idn, P.idnOperfin = IF(P.idnOperfin = 0, N.idn, P.idnOperfin), P.rodzaj = N.rodzaj, P.rodzaj_typ = N.rodzaj_typ,
           P.datawystaw = N.datawystaw, P.datasprzed = N.datasprzed, P.datawplywu = N.datawplywu,
           P.kontrGUID = N.kontrGUID, P.tymczasowa = N.tymczasowa, P.deleted = N.deleted,
           P.zmagazynu = IF(P.zmagazynu = 0, N.zmagazynu, P.zmagazynu),
           P.domagazynu = IF(P.domagazynu = 0, N.domagazynu, P.domagazynu),
           P.kat0 = IF(N.KatCol0 = -1, P.kat0, N.KatCol0), P.kat1 = IF(N.KatCol1 = -1, P.kat1, N.KatCol1),
           P.kat2 = IF(N.KatCol2 = -1, P.kat2, N.KatCol2), P.kat3 = IF(N.KatCol3 = -1, P.kat3, N.KatCol3),
           P.kat4 = IF(N.KatCol4 = -1, P.kat4, N.KatCol4)
     WHERE P.GUIDNg = p_guid;
    CALL _oppo_wycena(p_guid);
    UPDATE opng N
      LEFT JOIN (SELECT COUNT(*) AS n, SUM(wartmag) AS wartmag, SUM(waga) AS waga, SUM(objetosc) AS objetosc
                   FROM oppo WHERE GUIDNg = p_guid) S ON 1 = 1
       SET N.ilepoz = IFNULL(S.n, 0),
           N.ilepozzreal = LEAST(N.ilepozzreal, IFNULL(S.n, 0)),
           N.wartmag = IF(IFNULL(S.n, 0) > 0, S.wartmag, N.wartmag),
           N.waga = IF(IFNULL(S.n, 0) > 0, S.waga, N.waga),
           N.objetosc = IF(IFNULL(S.n, 0) > 0, S.objetosc, N.objetosc)
     WHERE N.idn = v_idn;
  END IF;
END
