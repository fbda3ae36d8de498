CREATE OR REPLACE FUNCTION _ng_e_vat_bucket(p_idnvat INT)
  RETURNS INT DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The header's VAT-table column of a rate id (tabwartnetto<bucket + 1>):
  -- the program's built-in order of the rates; an unknown id counts as the
  -- first (22 %).
  RETURN GREATEST(FIELD(IFNULL(p_idnvat, 0), 0, 1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19) - 1, 0)
