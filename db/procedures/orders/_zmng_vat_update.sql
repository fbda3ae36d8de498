CREATE OR REPLACE PROCEDURE _zmng_vat_update(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The order p_guid's VAT table (zmng_vat) anew from the lines of its
  -- current version: per VAT rate the sums of their net, VAT and gross
  -- values, in the home currency and the order's (VatWal the gross less
  -- the net), and the number of lines. An unknown order keeps no rows.
  -- Internal: called by erp_vat_tools('Update.zam') (not granted).
BEGIN
  DECLARE v_wersja INT DEFAULT NULL;
  SELECT wersja INTO v_wersja FROM @AUTH@.zmng WHERE GUID = p_guid ORDER BY idn LIMIT 1;
  DELETE FROM @AUTH@.zmng_vat WHERE IdnOper = p_guid;
  INSERT INTO @AUTH@.zmng_vat (IdnOper, IdVat, Netto, Vat, Brutto, NettoWal, VatWal, BruttoWal, OperCount)
    SELECT p_guid, idnvat, SUM(wartnet), SUM(wartvat), SUM(wartbrt), SUM(wartnetWal), SUM(wartbrtWal - wartnetWal),
           SUM(wartbrtWal), COUNT(*)
      FROM @AUTH@.zmpo WHERE idnng = p_guid AND wersja = v_wersja AND v_wersja IS NOT NULL
     GROUP BY idnvat;
END
