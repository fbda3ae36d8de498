CREATE OR REPLACE FUNCTION _ng_e_vat_part(p_part CHAR(1), p_gross TINYINT, p_rate DECIMAL(19,4),
                                          p_sum_netto DECIMAL(19,4), p_sum_brutto DECIMAL(19,4))
  RETURNS DECIMAL(19,4) DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- One value ('N' net, 'V' VAT, 'B' gross) of a VAT-table row completed
  -- from its sums, as the program's CompleteVatRate: a document counted from
  -- gross takes the net back from the gross sum, any other counts the VAT
  -- from the net sum; each step rounds half away from zero to the grosz.
BEGIN
  DECLARE v_net, v_vat, v_brt DECIMAL(65,30);
  IF p_gross THEN
    SET v_brt = p_sum_brutto;
    SET v_net = _po_e_r(v_brt / (1 + p_rate), 2);
    SET v_vat = _po_e_r(v_brt - v_net, 2);
  ELSE
    SET v_net = p_sum_netto;
    SET v_vat = _po_e_r(v_net * p_rate, 2);
    SET v_brt = _po_e_r(v_net + v_vat, 2);
  END IF;
  RETURN CASE p_part WHEN 'N' THEN v_net WHEN 'V' THEN v_vat ELSE v_brt END;
END
