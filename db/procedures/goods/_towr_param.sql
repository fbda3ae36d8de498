CREATE OR REPLACE FUNCTION _towr_param(p_params TEXT, p_key VARCHAR(50))
  RETURNS TEXT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The value of a key in a parameter text "key=value&key=value&": the text
  -- after the key's first "=" up to the next "&"; Null when the key is absent.
BEGIN
  DECLARE v_text TEXT DEFAULT CONCAT('&', IFNULL(p_params, ''), '&');
  DECLARE v_at INT DEFAULT LOCATE(CONCAT('&', p_key, '='), v_text);
  DECLARE v_from INT;
  IF v_at = 0 THEN
    RETURN NULL;
  END IF;
  SET v_from = v_at + CHAR_LENGTH(p_key) + 2;
  RETURN SUBSTRING(v_text, v_from, LOCATE('&', v_text, v_from) - v_from);
END
