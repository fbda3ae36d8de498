CREATE OR REPLACE PROCEDURE _ng_E_LetPost(IN p_action VARCHAR(30), IN p_table VARCHAR(10), IN p_guid VARCHAR(38),
                                          IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'vat.to.ng' with 'OP': the VAT table typed by the user on a document
  -- without positions (the rows of opng_vat_e, each completed from its net
  -- or, counting from gross, from its gross) becomes the header's VAT-table
  -- columns and totals.
BEGIN
  IF p_action <> 'vat.to.ng' OR p_table <> 'OP' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_E_LetPost: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  IF EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tabelę VAT dokumentu z pozycjami liczą jego pozycje.';
  END IF;
  UPDATE @AUTH@.opng_vat_e
     SET bucket = _ng_e_vat_bucket(idnvat), stawka = _ng_e_vat_rate(idnvat), sum_netto = netto, sum_brutto = brutto,
         sum_vat = vat, sum_nettowal = netto
   WHERE IdnOper_e = p_guid;
  CALL _ng_e_totals(p_guid, 0);
END
