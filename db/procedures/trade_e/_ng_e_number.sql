CREATE OR REPLACE FUNCTION _ng_e_number(p_mask VARCHAR(100), p_counter INT, p_date DATE, p_magazyn INT)
  RETURNS VARCHAR(100) DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- A document number from the kind's mask, as the program's ExpandMask:
  -- one pass from the left; %N.. the counter, %Y.. the year's last digits,
  -- %W.. the month and %M.. the warehouse, zero-padded to the letters'
  -- count; %D.. zeros; the texts the program puts in (%A, %O, %V, %G, %F,
  -- %U) are empty here. A label in square brackets before the mask is not
  -- part of the number.
BEGIN
  DECLARE v_out VARCHAR(200) DEFAULT '';
  DECLARE v_mask VARCHAR(100) DEFAULT IFNULL(p_mask, '');
  DECLARE i, j, w INT DEFAULT 1;
  -- VARCHAR: a CHAR(1) would read a space as an empty text.
  DECLARE l VARCHAR(1);
  IF LEFT(v_mask, 1) = '[' AND LOCATE(']', v_mask) > 0 THEN
    SET v_mask = SUBSTRING(v_mask, LOCATE(']', v_mask) + 1);
  END IF;
  IF v_mask = '' THEN
    SET v_mask = '%NNNNNN/%YYYY';
  END IF;
  WHILE i <= CHAR_LENGTH(v_mask) DO
    SET l = BINARY SUBSTRING(v_mask, i + 1, 1);
    IF SUBSTRING(v_mask, i, 1) = '%' AND i < CHAR_LENGTH(v_mask) AND INSTR(BINARY 'NDMYAWOVGFU', BINARY l) > 0 THEN
      SET j = i + 1;
      WHILE j <= CHAR_LENGTH(v_mask) AND BINARY SUBSTRING(v_mask, j, 1) = l DO
        SET j = j + 1;
      END WHILE;
      SET w = j - i - 1;
      SET v_out = CONCAT(v_out, CASE l
        WHEN 'N' THEN LPAD(p_counter, GREATEST(w, CHAR_LENGTH(p_counter)), '0')
        WHEN 'D' THEN REPEAT('0', w)
        WHEN 'M' THEN LPAD(p_magazyn, GREATEST(w, CHAR_LENGTH(p_magazyn)), '0')
        WHEN 'Y' THEN RIGHT(YEAR(p_date), w)
        WHEN 'W' THEN LPAD(MONTH(p_date), GREATEST(w, CHAR_LENGTH(MONTH(p_date))), '0')
        ELSE '' END);
      SET i = j;
    ELSE
      SET v_out = CONCAT(v_out, SUBSTRING(v_mask, i, 1));
      SET i = i + 1;
    END IF;
  END WHILE;
  RETURN LEFT(v_out, 50);
END
