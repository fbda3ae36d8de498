CREATE OR REPLACE FUNCTION _ng_e_calc_mode(p_guid VARCHAR(38), p_current INT)
  RETURNS INT READS SQL DATA SQL SECURITY DEFINER
  -- The calculation mode a new position of the copy p_guid starts in, by
  -- the rule the document window gives its new positions (DefaultCalcMode):
  -- a fiscal receipt (printed, or with a fiscal printer ("DrukarkaFiskalna")
  -- a receipt, a simplified bill or its correction, or an issue, order or
  -- fiscal invoice of a receipt's sub-kind) counts from the gross price
  -- (3, or 5 with gross price lists, "Ceny brutto w cenniku"); a sale, an
  -- issue, a customer order or a return counts from gross prices with gross
  -- price lists (5), from net to gross counted back from gross (3 kept, else
  -- 0) when the header says so; any other keeps p_current.
  -- Internal: called by the copy's routines only (not granted).
BEGIN
  DECLARE v_kind, v_kind2, v_printed, v_bn, v_group INT DEFAULT NULL;
  DECLARE v_fiscal, v_gross_list, v_counts TINYINT DEFAULT 0;
  SELECT h.rodzaj, h.rodzaj2, h.paragon_printed, h.Przeliczenie_B_N, MOD(MOD(IFNULL(d.grupa, -1), 128) + 128, 128)
    INTO v_kind, v_kind2, v_printed, v_bn, v_group
    FROM @AUTH@.opng_e h LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
   WHERE h.GUID = p_guid;
  SET v_gross_list = _ceny_reg('Ceny brutto w cenniku', 'OPNGINFOPATH', 'B', 0) <> 0;
  SET v_fiscal = IFNULL(v_printed, 0) <> 0
                 OR (_ceny_reg('DrukarkaFiskalna', 'OPNGINFOPATH', 'B', 0) <> 0
                     AND (v_kind IN (0, 2, 4) OR (v_kind IN (10, 27, 87) AND IFNULL(v_kind2, 0) IN (0, 2))));
  SET v_counts = v_group = 0 OR v_kind IN (10, 27, 70);
  RETURN CASE
    WHEN v_fiscal THEN IF(v_gross_list, 5, 3)
    WHEN v_counts AND v_gross_list THEN 5
    WHEN v_counts AND v_bn = 1 THEN IF(p_current = 3, 3, 0)
    ELSE p_current END;
END
