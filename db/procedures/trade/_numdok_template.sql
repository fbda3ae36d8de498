CREATE OR REPLACE FUNCTION _numdok_template(p_mask VARCHAR(100), p_date DATE, p_magazyn INT, p_a VARCHAR(50),
                                            p_o VARCHAR(50), p_v VARCHAR(50), p_g INT, p_f VARCHAR(50),
                                            p_u VARCHAR(100))
  RETURNS VARCHAR(200) DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- A document's number as the server makes it of its kind's mask, with
  -- every text in place but the counter (which _numdok_fill puts in): one
  -- pass from the left, as the program expands a mask; each run of %N is
  -- kept; %Y.. the issue year's last digits, %W.. its month and %M.. the
  -- warehouse, zero-padded to the letters' count; %D.. zeros; %A the
  -- document warehouse's symbol, %O the header's proof kind, %V the VAT
  -- register's symbol, %G.. the target warehouse (nothing for none), %F its
  -- symbol, %U the user's surname; the percent signs of those texts are
  -- doubled, so only the runs kept are the counter's. A label in square
  -- brackets before the mask is not part of the number; an empty mask
  -- counts as "%NNNNNN/%YYYY".
  -- Internal: used by the numbering routines only (not granted).
BEGIN
  DECLARE v_out VARCHAR(400) DEFAULT '';
  DECLARE v_mask VARCHAR(100) DEFAULT IFNULL(p_mask, '');
  DECLARE v_date DATE DEFAULT IFNULL(p_date, CURDATE());
  DECLARE i, j, w INT DEFAULT 1;
  -- VARCHAR: a CHAR(1) would read a space as an empty text.
  DECLARE l VARCHAR(1);
  IF LEFT(v_mask, 1) = '[' THEN
    SET v_mask = IF(LOCATE(']', v_mask) > 0, SUBSTRING(v_mask, LOCATE(']', v_mask) + 1), '');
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
        WHEN 'N' THEN CONCAT('%', REPEAT('N', w))
        WHEN 'D' THEN REPEAT('0', w)
        WHEN 'M' THEN LPAD(IFNULL(p_magazyn, 0), GREATEST(w, CHAR_LENGTH(IFNULL(p_magazyn, 0))), '0')
        WHEN 'Y' THEN RIGHT(YEAR(v_date), w)
        WHEN 'W' THEN LPAD(MONTH(v_date), GREATEST(w, CHAR_LENGTH(MONTH(v_date))), '0')
        WHEN 'A' THEN REPLACE(IFNULL(p_a, ''), '%', '%%')
        WHEN 'O' THEN REPLACE(IFNULL(p_o, ''), '%', '%%')
        WHEN 'V' THEN REPLACE(IFNULL(p_v, ''), '%', '%%')
        WHEN 'G' THEN IF(IFNULL(p_g, 0) = 0, '', LPAD(p_g, GREATEST(w, CHAR_LENGTH(p_g)), '0'))
        WHEN 'F' THEN REPLACE(IFNULL(p_f, ''), '%', '%%')
        ELSE REPLACE(IFNULL(p_u, ''), '%', '%%') END);
      SET i = j;
    ELSE
      SET v_out = CONCAT(v_out, IF(SUBSTRING(v_mask, i, 1) = '%', '%%', SUBSTRING(v_mask, i, 1)));
      SET i = i + 1;
    END IF;
  END WHILE;
  RETURN LEFT(v_out, 200);
END
