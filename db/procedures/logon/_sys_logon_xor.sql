CREATE OR REPLACE FUNCTION _sys_logon_xor(p_a CHAR(64), p_b CHAR(64))
  RETURNS CHAR(64)
  DETERMINISTIC NO SQL
  -- The exclusive or of two 32-byte values in lower-case hex (the server's
  -- bit operators take 64-bit numbers, so it goes 4 bytes at a time); NULL
  -- unless both are 64 hex digits.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_out TEXT DEFAULT '';
  DECLARE i INT DEFAULT 0;
  IF p_a NOT REGEXP '^[0-9a-fA-F]{64}$' OR p_b NOT REGEXP '^[0-9a-fA-F]{64}$' THEN
    RETURN NULL;
  END IF;
  WHILE i < 8 DO
    SET v_out = CONCAT(v_out, LPAD(LOWER(CONV(CAST(CONV(SUBSTRING(p_a, i * 8 + 1, 8), 16, 10) AS UNSIGNED)
                                              ^ CAST(CONV(SUBSTRING(p_b, i * 8 + 1, 8), 16, 10) AS UNSIGNED), 10, 16)),
                                   8, '0'));
    SET i = i + 1;
  END WHILE;
  RETURN v_out;
END
