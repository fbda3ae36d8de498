CREATE OR REPLACE FUNCTION _ceny_liczba(p_value DECIMAL(30,8))
  RETURNS VARCHAR(40)
  DETERMINISTIC NO SQL
  -- A number as the price questions show it: a decimal comma and no
  -- trailing zeros ("12", "12,5", "0,0001").
RETURN REPLACE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(p_value AS CHAR))), '.', ',')
