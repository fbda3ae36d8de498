CREATE OR REPLACE FUNCTION _ng_e_vat_rate(p_idnvat INT)
  RETURNS DECIMAL(19,4) READS SQL DATA SQL SECURITY DEFINER
  -- The VAT rate of an id as a fraction: the server's rate of the id; an id
  -- that is not a rate counts as the first built-in rate (id 0, 22 %).
BEGIN
  DECLARE v_rate DECIMAL(19,4) DEFAULT NULL;
  SELECT `VALUE` INTO v_rate FROM @AUTH@.erp_vat WHERE ID = IFNULL(p_idnvat, 0) LIMIT 1;
  IF v_rate IS NULL THEN
    SELECT `VALUE` INTO v_rate FROM @AUTH@.erp_vat WHERE ID = 0 LIMIT 1;
  END IF;
  RETURN IFNULL(v_rate, 0.22);
END
