CREATE OR REPLACE FUNCTION _VarInt(p_value TEXT)
  RETURNS INT
  DETERMINISTIC NO SQL
  -- The value as an INT column, so that a statement computing a column from
  -- text or an expression gives the client an integer field of one type. A
  -- text is read as the server reads a number (_VarNumber: its leading
  -- number, else 0; halves away from zero), without the warning strict mode
  -- would turn into an error; NULL stays NULL and values beyond INT take its
  -- bounds.
RETURN IF(p_value IS NULL, NULL,
  CAST(GREATEST(-2147483648, LEAST(2147483647,
    (SELECT SIGN(n) * FLOOR(ABS(n) + 0.5) FROM (SELECT _VarNumber(p_value) AS n) v)))
  AS SIGNED))
