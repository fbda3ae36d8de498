CREATE OR REPLACE FUNCTION _rnd2(p_value DOUBLE)
  RETURNS DOUBLE
  DETERMINISTIC NO SQL
  -- _Rnd of the value to two decimals (money and margins in statements).
RETURN _Rnd(p_value, 2)
