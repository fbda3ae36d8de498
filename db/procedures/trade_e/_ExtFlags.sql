CREATE OR REPLACE FUNCTION _ExtFlags(p_action VARCHAR(30), p_flags TEXT, p_key VARCHAR(100), p4 TEXT, p5 TEXT)
  RETURNS TEXT DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The tagged texts of a row's ExtFlags / ExtFlags_Inf ("<Key>text</Key>"):
  --   'GET.Content': the text of the first <p_key> element, empty without one;
  --   'SET.Content': the flags with that element's text replaced by p4 (added
  --     at the end when there is none);
  --   'DEL': the flags without every <p_key> element and every empty
  --     element "<p_key>".
BEGIN
  DECLARE v_open TEXT DEFAULT CONCAT('<', p_key, '>');
  DECLARE v_close TEXT DEFAULT CONCAT('</', p_key, '>');
  DECLARE v_flags TEXT DEFAULT IFNULL(p_flags, '');
  DECLARE v_from INT;
  DECLARE v_to INT;
  IF p_key IS NULL OR p_key = '' THEN
    RETURN v_flags;
  END IF;
  SET v_from = LOCATE(v_open, v_flags);
  SET v_to = IF(v_from > 0, LOCATE(v_close, v_flags, v_from + CHAR_LENGTH(v_open)), 0);
  IF p_action = 'GET.Content' THEN
    IF v_from = 0 OR v_to = 0 THEN
      RETURN '';
    END IF;
    RETURN SUBSTRING(v_flags, v_from + CHAR_LENGTH(v_open), v_to - v_from - CHAR_LENGTH(v_open));
  ELSEIF p_action = 'SET.Content' THEN
    IF v_from = 0 OR v_to = 0 THEN
      RETURN CONCAT(v_flags, v_open, IFNULL(p4, ''), v_close);
    END IF;
    RETURN CONCAT(LEFT(v_flags, v_from - 1 + CHAR_LENGTH(v_open)), IFNULL(p4, ''), SUBSTRING(v_flags, v_to));
  ELSEIF p_action = 'DEL' THEN
    WHILE v_from > 0 AND v_to > 0 DO
      SET v_flags = CONCAT(LEFT(v_flags, v_from - 1), SUBSTRING(v_flags, v_to + CHAR_LENGTH(v_close)));
      SET v_from = LOCATE(v_open, v_flags);
      SET v_to = IF(v_from > 0, LOCATE(v_close, v_flags, v_from + CHAR_LENGTH(v_open)), 0);
    END WHILE;
    RETURN REPLACE(v_flags, v_open, '');
  END IF;
  RETURN v_flags;
END
