CREATE OR REPLACE FUNCTION isValidIBAN(p_iban TEXT CHARACTER SET utf8mb4)
  RETURNS INT
  DETERMINISTIC NO SQL
  -- 1 when the text is an account number in IBAN form whose check digits
  -- are right (the number with its first four characters moved to the end,
  -- letters as 10..35, leaves 1 modulo 97), 0 otherwise. Blanks are
  -- ignored and letters may be of either case; a Polish number (PL) must
  -- have its 26 digits, any other country 11 to 30 letters or digits after
  -- the check digits. NULL and any other character give 0.
BEGIN
  DECLARE v TEXT CHARACTER SET utf8mb4 DEFAULT UPPER(REPLACE(IFNULL(p_iban, ''), ' ', ''));
  DECLARE v_r TEXT CHARACTER SET utf8mb4;
  DECLARE v_c CHAR(1) CHARACTER SET utf8mb4;
  DECLARE v_rem INT DEFAULT 0;
  DECLARE i INT DEFAULT 1;
  IF CHAR_LENGTH(v) > 34
     OR NOT (v COLLATE utf8mb4_bin REGEXP '^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$')
     OR (LEFT(v, 2) = 'PL' AND NOT (v COLLATE utf8mb4_bin REGEXP '^PL[0-9]{26}$')) THEN
    RETURN 0;
  END IF;
  SET v_r = CONCAT(SUBSTRING(v, 5), LEFT(v, 4));
  WHILE i <= CHAR_LENGTH(v_r) DO
    SET v_c = SUBSTRING(v_r, i, 1);
    IF v_c BETWEEN '0' AND '9' THEN
      SET v_rem = (v_rem * 10 + ASCII(v_c) - 48) MOD 97;
    ELSE
      SET v_rem = (v_rem * 100 + ASCII(v_c) - 55) MOD 97;
    END IF;
    SET i = i + 1;
  END WHILE;
  RETURN IF(v_rem = 1, 1, 0);
END
