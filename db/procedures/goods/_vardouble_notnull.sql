CREATE OR REPLACE FUNCTION _vardouble_notnull(p_value DOUBLE)
  RETURNS DOUBLE
  DETERMINISTIC NO SQL
  -- The value as a DOUBLE column, with 0 for NULL: a sum or price computed
  -- by a sub-select that finds no row still gives the client a number.
RETURN IFNULL(p_value, 0)
