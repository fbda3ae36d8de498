CREATE OR REPLACE FUNCTION _sys_url_param(p_text MEDIUMTEXT CHARACTER SET utf8mb4, p_name VARCHAR(64))
  RETURNS MEDIUMTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
  -- The value of "&name=value&" in a parameter text, NULL when the name is
  -- not there. Texts go in and out in utf8mb4, so that nothing is changed
  -- before the caller checks it.
BEGIN
  DECLARE v_text MEDIUMTEXT CHARACTER SET utf8mb4 DEFAULT CONCAT('&', IFNULL(p_text, ''), '&');
  DECLARE v_key TEXT CHARACTER SET utf8mb4 DEFAULT CONCAT('&', p_name, '=');
  DECLARE v_pos INT DEFAULT LOCATE(v_key, v_text);
  IF v_pos = 0 THEN
    RETURN NULL;
  END IF;
  RETURN SUBSTRING_INDEX(SUBSTRING(v_text, v_pos + CHAR_LENGTH(v_key)), '&', 1);
END
