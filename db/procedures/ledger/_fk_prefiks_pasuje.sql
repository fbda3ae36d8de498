CREATE OR REPLACE FUNCTION _fk_prefiks_pasuje(p_symbol VARCHAR(60), p_prefiksy TEXT)
  RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- 1 when the account symbol starts with one of the prefixes (one a line;
  -- spaces and carriage returns around a line are ignored, empty lines
  -- name nothing), else 0. A prefix is compared as text: "%" and "_" are
  -- characters of it, not patterns.
BEGIN
  DECLARE v_rest TEXT DEFAULT IFNULL(p_prefiksy, '');
  DECLARE v_line TEXT;
  DECLARE v_at INT;
  WHILE v_rest <> '' DO
    SET v_at = LOCATE('\n', v_rest);
    IF v_at = 0 THEN
      SET v_line = v_rest;
      SET v_rest = '';
    ELSE
      SET v_line = LEFT(v_rest, v_at - 1);
      SET v_rest = SUBSTRING(v_rest, v_at + 1);
    END IF;
    SET v_line = TRIM(REPLACE(REPLACE(v_line, '\r', ''), '\t', ''));
    IF v_line <> '' AND LEFT(p_symbol, CHAR_LENGTH(v_line)) = v_line THEN
      RETURN 1;
    END IF;
  END WHILE;
  RETURN 0;
END
