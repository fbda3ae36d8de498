CREATE OR REPLACE FUNCTION _VarNumber(p_value TEXT)
  RETURNS DOUBLE
  DETERMINISTIC NO SQL
  -- A text read as the server reads a number (its leading number, else 0),
  -- without the warning that comparing or converting the text itself gives
  -- and that strict mode turns into an error where the value goes on to a
  -- routine or a column ('7x' = 0 warns); NULL stays NULL.
RETURN IF(p_value IS NULL, NULL,
  CAST(IFNULL(NULLIF(REGEXP_SUBSTR(p_value,
    '^[[:space:]]*[-+]?0*([0-9]{1,30}([.][0-9]*)?|[.][0-9]+)([eE][-+]?[0-9]{1,2})?'), ''), '0') AS DOUBLE))
