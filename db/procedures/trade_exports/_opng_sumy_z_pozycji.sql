CREATE OR REPLACE PROCEDURE _opng_sumy_z_pozycji(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The header totals of a stored document summed anew from its positions
  -- (net, VAT, gross, their foreign-currency values, stock value and the
  -- number of positions), after positions left it or joined it.
BEGIN
  UPDATE @AUTH@.opng o
    LEFT JOIN (SELECT p.GUIDNg, COUNT(*) AS n, SUM(p.wartnet) AS net, SUM(p.wartvat) AS vat, SUM(p.wartbrt) AS brt,
                      SUM(p.wartnetWal) AS netw, SUM(p.vatWal) AS vatw, SUM(p.wartbrtWal) AS brtw, SUM(p.wartmag) AS mag
                 FROM @AUTH@.oppo p WHERE p.GUIDNg = p_guid AND p.deleted = 0 GROUP BY p.GUIDNg) s ON s.GUIDNg = o.GUID
     SET o.netto = IFNULL(s.net, 0), o.vat = IFNULL(s.vat, 0), o.brutto = IFNULL(s.brt, 0),
         o.nettowal = IFNULL(s.netw, 0), o.vatWal = IFNULL(s.vatw, 0), o.BruttoWal = IFNULL(s.brtw, 0),
         o.wartmag = IFNULL(s.mag, 0), o.ilepoz = IFNULL(s.n, 0)
   WHERE o.GUID = p_guid;
END
