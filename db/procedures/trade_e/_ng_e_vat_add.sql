CREATE OR REPLACE PROCEDURE _ng_e_vat_add(IN p_guid VARCHAR(38), IN p_idnvat INT, IN p_net DECIMAL(19,4),
                                          IN p_vat DECIMAL(19,4), IN p_brt DECIMAL(19,4), IN p_netwal DECIMAL(19,4))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Adds a position's values (each to the grosz) to its rate's sums in the
  -- copy's VAT table; the position triggers call it for every change.
BEGIN
  IF p_net <> 0 OR p_vat <> 0 OR p_brt <> 0 OR p_netwal <> 0 OR NOT EXISTS
     (SELECT 1 FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid AND idnvat = IFNULL(p_idnvat, 0)) THEN
    INSERT INTO @AUTH@.opng_vat_e (IdnOper_e, idnvat, bucket, stawka, sum_netto, sum_vat, sum_brutto, sum_nettowal)
      VALUES (p_guid, IFNULL(p_idnvat, 0), _ng_e_vat_bucket(IFNULL(p_idnvat, 0)), _ng_e_vat_rate(IFNULL(p_idnvat, 0)),
              ROUND(p_net, 2), ROUND(p_vat, 2), ROUND(p_brt, 2), p_netwal)
      ON DUPLICATE KEY UPDATE sum_netto = sum_netto + ROUND(p_net, 2), sum_vat = sum_vat + ROUND(p_vat, 2),
                              sum_brutto = sum_brutto + ROUND(p_brt, 2), sum_nettowal = sum_nettowal + p_netwal;
  END IF;
END
