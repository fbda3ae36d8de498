CREATE OR REPLACE PROCEDURE _ng_E_LetPost(IN p_action VARCHAR(30), IN p_table VARCHAR(10), IN p_guid VARCHAR(38),
                                          IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- With 'OP', on this session's copy of document p_guid:
  --   'vat.to.ng': the VAT table as the user typed it becomes the header's
  --     VAT-table columns and totals: a row typed without saying what
  --     (Fixed 0, its amounts not those its positions give) counts as typed
  --     in PLN (Fixed 2); typed rows stay, the others follow the positions;
  --   'vat.rows': a row of zero amounts for every offered rate (erp_vat
  --     visible) the table lacks, so a document without positions has
  --     rows to type its table into.
BEGIN
  DECLARE v_gross TINYINT;
  IF p_action NOT IN ('vat.to.ng', 'vat.rows') OR p_table <> 'OP' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_E_LetPost: nieznana akcja.';
  END IF;
  CALL _ng_e_own(p_guid, '');
  IF p_action = 'vat.rows' THEN
    INSERT INTO @AUTH@.opng_vat_e (IdnOper_e, idnvat, bucket, stawka)
      SELECT p_guid, v.ID, _ng_e_vat_bucket(v.ID), _ng_e_vat_rate(v.ID) FROM @AUTH@.erp_vat v
       WHERE v.visible <> 0
         AND NOT EXISTS (SELECT 1 FROM @AUTH@.opng_vat_e e WHERE e.IdnOper_e = p_guid AND e.idnvat = v.ID);
  ELSE
    SET v_gross = _ng_e_is_gross(p_guid);
    UPDATE @AUTH@.opng_vat_e
       SET Fixed = 2
     WHERE IdnOper_e = p_guid AND Fixed = 0
       AND (netto <> _ng_e_vat_part('N', v_gross, stawka, sum_netto, sum_brutto)
            OR vat <> _ng_e_vat_part('V', v_gross, stawka, sum_netto, sum_brutto));
  END IF;
  CALL _ng_e_totals(p_guid, 0);
END
