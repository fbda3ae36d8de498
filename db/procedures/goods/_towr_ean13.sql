CREATE OR REPLACE FUNCTION _towr_ean13(p_digits12 VARCHAR(12))
  RETURNS VARCHAR(13)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The EAN-13 of twelve digits: the digits and their check digit (weights
  -- 1 and 3 from the left, the check completing the sum to a multiple of 10).
  -- Null for anything but twelve digits.
BEGIN
  DECLARE i INT DEFAULT 1;
  DECLARE s INT DEFAULT 0;
  IF p_digits12 IS NULL OR p_digits12 NOT REGEXP '^[0-9]{12}$' THEN
    RETURN NULL;
  END IF;
  WHILE i <= 12 DO
    SET s = s + CAST(SUBSTRING(p_digits12, i, 1) AS UNSIGNED) * IF(i MOD 2 = 1, 1, 3);
    SET i = i + 1;
  END WHILE;
  RETURN CONCAT(p_digits12, (10 - s MOD 10) MOD 10);
END
