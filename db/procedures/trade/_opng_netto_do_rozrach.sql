CREATE OR REPLACE FUNCTION _opng_netto_do_rozrach(p_rodzaj INT, p_waluta_rozliczen INT)
  RETURNS INT
  READS SQL DATA SQL SECURITY INVOKER
  -- Whether a new document of the kind settles its net value, as the
  -- document window decides it: in złoty an intra-Community acquisition
  -- only (its VAT is the buyer's own); in a foreign currency every kind but
  -- a sale and a domestic purchase, which settle their gross while the
  -- firm's settings say so (both do unless set otherwise).
BEGIN
  IF IFNULL(p_waluta_rozliczen, 0) <= 0 THEN
    RETURN IF(p_rodzaj = 81, 1, 0);
  ELSEIF IFNULL((SELECT d.grupa FROM @AUTH@.operdoc d WHERE d.rodzaj = p_rodzaj LIMIT 1), -1) = 0
         AND _ceny_reg('Sprzedaz_export_BruttoWal_do_rozrach', 'OPNGINFOPATH', 'B', 1) = 1 THEN
    RETURN 0;
  ELSEIF p_rodzaj BETWEEN 5 AND 8 AND _ceny_reg('Zakup_krajowy_walucie_Brutto_do_rozrach', 'OPNGINFOPATH', 'B', 1) = 1 THEN
    RETURN 0;
  END IF;
  RETURN 1;
END
