CREATE OR REPLACE FUNCTION _numdok_fill(p_template VARCHAR(200), p_counter INT)
  RETURNS VARCHAR(100) DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- A document number from the text the program made of the kind's mask
  -- with everything but the counter in place: each run of "%N" is the
  -- counter zero-padded to the run's length, "%%" is a percent sign (the
  -- program doubles the signs of the texts it put in), any other sign is
  -- itself.
BEGIN
  DECLARE v_out VARCHAR(200) DEFAULT '';
  DECLARE v_in VARCHAR(200) DEFAULT IFNULL(p_template, '');
  DECLARE i, j INT DEFAULT 1;
  WHILE i <= CHAR_LENGTH(v_in) DO
    IF SUBSTRING(v_in, i, 1) = '%' AND BINARY SUBSTRING(v_in, i + 1, 1) = BINARY 'N' THEN
      SET j = i + 1;
      WHILE j <= CHAR_LENGTH(v_in) AND BINARY SUBSTRING(v_in, j, 1) = BINARY 'N' DO
        SET j = j + 1;
      END WHILE;
      SET v_out = CONCAT(v_out, LPAD(p_counter, GREATEST(j - i - 1, CHAR_LENGTH(p_counter)), '0'));
      SET i = j;
    ELSEIF SUBSTRING(v_in, i, 2) = '%%' THEN
      SET v_out = CONCAT(v_out, '%');
      SET i = i + 2;
    ELSE
      SET v_out = CONCAT(v_out, SUBSTRING(v_in, i, 1));
      SET i = i + 1;
    END IF;
  END WHILE;
  RETURN LEFT(v_out, 50);
END
