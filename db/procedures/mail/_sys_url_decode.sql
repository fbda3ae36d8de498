CREATE OR REPLACE FUNCTION _sys_url_decode(p_text TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- A percent-encoded text (RFC 3986) back to text: every "%" with two hex
  -- digits is one byte, the bytes read as UTF-8; anything else stays as it
  -- is ("+" too). Bytes that are no UTF-8 come back as "?".
BEGIN
  DECLARE v_out LONGBLOB DEFAULT '';
  DECLARE i INT DEFAULT 1;
  DECLARE n INT DEFAULT IFNULL(CHAR_LENGTH(p_text), 0);
  DECLARE c VARCHAR(1) CHARACTER SET utf8mb4;
  WHILE i <= n DO
    SET c = SUBSTRING(p_text, i, 1);
    IF c = '%' AND i + 2 <= n AND SUBSTRING(p_text, i + 1, 2) REGEXP '^[0-9A-Fa-f]{2}$' THEN
      SET v_out = CONCAT(v_out, UNHEX(SUBSTRING(p_text, i + 1, 2)));
      SET i = i + 3;
    ELSE
      SET v_out = CONCAT(v_out, CAST(c AS BINARY));
      SET i = i + 1;
    END IF;
  END WHILE;
  RETURN CONVERT(v_out USING utf8mb4);
END
