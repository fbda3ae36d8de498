CREATE OR REPLACE FUNCTION _auto_wzpz_filter(p_filter TEXT, p_name VARCHAR(30))
  RETURNS VARCHAR(100) NO SQL DETERMINISTIC
  -- The value of the pair "p_name=value" of a ";"-separated filter text,
  -- empty without one; a value is at most 100 characters and never SQL.
BEGIN
  DECLARE v_rest TEXT DEFAULT CONCAT(';', IFNULL(p_filter, ''), ';');
  DECLARE v_at INT DEFAULT LOCATE(CONCAT(';', p_name, '='), v_rest);
  IF v_at = 0 THEN
    RETURN '';
  END IF;
  SET v_rest = SUBSTRING(v_rest, v_at + CHAR_LENGTH(p_name) + 2);
  RETURN LEFT(SUBSTRING_INDEX(v_rest, ';', 1), 100);
END
