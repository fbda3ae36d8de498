CREATE OR REPLACE FUNCTION _varDOUBLE(p_value DOUBLE)
  RETURNS DOUBLE
  DETERMINISTIC NO SQL
  -- The value as a DOUBLE column, for statements that need a float column
  -- of a constant (the users list's commission).
RETURN p_value
