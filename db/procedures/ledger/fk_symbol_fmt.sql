CREATE OR REPLACE FUNCTION fk_symbol_fmt(p_symbol VARCHAR(255), p_bez_separatora INT)
  RETURNS VARCHAR(50)
  DETERMINISTIC NO SQL
  -- The display form of a stored account symbol: without its leading "*|",
  -- at most 50 characters, "|" shown as "-", and the dashes among the first
  -- p_bez_separatora characters left out (with 3: *|2|0|1|01 is 201-01).
BEGIN
  DECLARE v_text VARCHAR(255) DEFAULT IFNULL(p_symbol, '');
  DECLARE v_out VARCHAR(255) DEFAULT '';
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_chars INT DEFAULT 0;
  DECLARE v_c VARCHAR(1);
  DECLARE v_walk INT DEFAULT IFNULL(p_bez_separatora, 0) > 0;
  IF LEFT(v_text, 2) = '*|' THEN
    SET v_text = SUBSTRING(v_text, 3);
  END IF;
  SET v_text = REPLACE(LEFT(v_text, 50), '|', '-');
  WHILE v_i <= CHAR_LENGTH(v_text) DO
    SET v_c = SUBSTRING(v_text, v_i, 1);
    IF v_c = '-' AND v_walk THEN
      IF v_chars >= p_bez_separatora THEN
        SET v_walk = 0, v_out = CONCAT(v_out, v_c);
      END IF;
    ELSE
      IF v_c <> '-' THEN
        SET v_chars = v_chars + 1;
      END IF;
      SET v_out = CONCAT(v_out, v_c);
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
  RETURN v_out;
END
