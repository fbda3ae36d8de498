CREATE OR REPLACE FUNCTION _Rnd(p_value DOUBLE, p_decimals INT)
  RETURNS DOUBLE
  DETERMINISTIC NO SQL
  -- The value rounded to p_decimals decimals (0..14; a negative count rounds
  -- to tens, hundreds...), halves away from zero, judged on the decimal value
  -- the float stands for: it is first brought to six decimals more than
  -- wanted, so 1.005 gives 1.01 although its binary value lies below the
  -- half (as the client's RoundToDigits). NULL stays NULL.
RETURN IF(p_value IS NULL OR p_decimals IS NULL, NULL,
  CAST(ROUND(ROUND(CAST(p_value AS DECIMAL(65,20)), LEAST(GREATEST(p_decimals, 0) + 6, 20)),
             LEAST(p_decimals, 14)) AS DOUBLE))
