CREATE OR REPLACE FUNCTION _ng_e_is_gross(p_guid VARCHAR(38))
  RETURNS TINYINT READS SQL DATA SQL SECURITY DEFINER
  -- Whether the copy counts its VAT table from gross, by the rule of the
  -- program's IsGrossDocument and of erp_vat_tools('Update.oper'): counting
  -- from gross chosen on the header, or a receipt (kinds 0, 2, and 10 of a
  -- receipt's sub-kind) with a fiscal printer (setting "DrukarkaFiskalna")
  -- or that went through the printer.
BEGIN
  DECLARE v_bn, v_kind, v_kind2, v_printed INT DEFAULT 0;
  SELECT Przeliczenie_B_N, rodzaj, rodzaj2, paragon_printed INTO v_bn, v_kind, v_kind2, v_printed
    FROM @AUTH@.opng_e WHERE GUID = p_guid;
  RETURN v_bn = 1 OR ((v_kind IN (0, 2) OR (v_kind = 10 AND v_kind2 IN (0, 2)))
                      AND (v_printed <> 0 OR _ceny_reg('DrukarkaFiskalna', 'OPNGINFOPATH', 'B', 0) <> 0));
END
