CREATE OR REPLACE PROCEDURE _zmng_e_recalc(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- An order's edit copy counted again: the values of every position marked
  -- since the last recount (a new one, or one whose price, quantity,
  -- discount, rate, VAT rate or values changed: zmpo_e's triggers) from its
  -- quantity, net price in the order's currency, discount, rate and VAT
  -- rate (currency net = quantity × price × (1 - discount), domestic net =
  -- currency net × rate, VAT of the net, each to 2 decimals, half away from
  -- zero), the header's totals and counts, and the VAT table by rate (a row
  -- fixed by hand keeps its amounts). The validator's marker the client
  -- adds to ExtFlags at every post is taken away here.
  -- Internal: called by the orders' edit-copy routines only (not granted).
BEGIN
  UPDATE @AUTH@.zmpo_e p LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
     SET p.wartnetWal = ROUND(p.ilosc * p.cenanet * (1 - p.rabat / 100), 2),
         p.wartnet = ROUND(ROUND(p.ilosc * p.cenanet * (1 - p.rabat / 100), 2) * IF(p.kurs > 0, p.kurs, 1), 2),
         p.wartvat = ROUND(ROUND(ROUND(p.ilosc * p.cenanet * (1 - p.rabat / 100), 2) * IF(p.kurs > 0, p.kurs, 1), 2)
                           * IFNULL(v.`VALUE`, 0), 2),
         p.waga = ROUND(p.ilosc * p.waga_jedn, 4),
         p.ExtFlags = REPLACE(p.ExtFlags, '<GUI><USE_VALIDATOR>', ''),
         p.ng_e_dirty = 2
   WHERE p.idnng = p_guid AND p.ng_e_dirty = 1;
  UPDATE @AUTH@.zmpo_e p LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
     SET p.wartbrt = p.wartnet + p.wartvat,
         p.wartbrtWal = p.wartnetWal + ROUND(p.wartnetWal * IFNULL(v.`VALUE`, 0), 2), p.ng_e_dirty = 0
   WHERE p.idnng = p_guid AND p.ng_e_dirty = 2;
  UPDATE @AUTH@.zmng_e h
    JOIN (SELECT COUNT(*) AS n, IFNULL(SUM(IFNULL(zrealizowano = ilosc, 0)), 0) AS r,
                 IFNULL(SUM(wartnet), 0) AS net, IFNULL(SUM(wartnetWal), 0) AS netw,
                 IFNULL(SUM(wartbrt), 0) AS brt, IFNULL(SUM(wartbrtWal), 0) AS brtw, IFNULL(SUM(waga), 0) AS w
            FROM @AUTH@.zmpo_e WHERE idnng = p_guid) t
     SET h.ilepoz = t.n, h.ilepozzreal = t.r, h.netto = t.net, h.nettoWal = t.netw, h.brutto = t.brt,
         h.bruttowal = t.brtw, h.waga = t.w, h.ExtFlags = REPLACE(h.ExtFlags, '<GUI><USE_VALIDATOR>', '')
   WHERE h.GUID = p_guid;
  DELETE FROM @AUTH@.zmng_vat_e WHERE IdnOper = p_guid AND Fixed = 0;
  INSERT INTO @AUTH@.zmng_vat_e (IdnOper, IdVat, Netto, Vat, Brutto, NettoWal, VatWal, BruttoWal, OperCount)
    SELECT p_guid, idnvat, SUM(wartnet), SUM(wartvat), SUM(wartbrt), SUM(wartnetWal), SUM(wartbrtWal - wartnetWal),
           SUM(wartbrtWal), COUNT(*)
      FROM @AUTH@.zmpo_e WHERE idnng = p_guid GROUP BY idnvat
  ON DUPLICATE KEY UPDATE OperCount = VALUES(OperCount);
END
