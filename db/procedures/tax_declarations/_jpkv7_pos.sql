CREATE OR REPLACE FUNCTION _jpkv7_pos(p_part LONGTEXT CHARACTER SET utf8mb4, p_name VARCHAR(10))
  RETURNS DECIMAL(15,2)
  DETERMINISTIC NO SQL
  -- The amount of one position (P_nn) of a JPK_V7 declaration part; 0 when
  -- the part does not state it. Internal: called by e_dekl_vat_tools.
BEGIN
  DECLARE v_open VARCHAR(20) CHARACTER SET utf8mb4 DEFAULT CONCAT('<tns:', p_name, '>');
  DECLARE v_at INT DEFAULT LOCATE(v_open, p_part);
  DECLARE v_text VARCHAR(40) CHARACTER SET utf8mb4 DEFAULT '';
  IF v_at > 0 THEN
    SET v_text = TRIM(SUBSTRING_INDEX(SUBSTRING(p_part, v_at + CHAR_LENGTH(v_open), 40), '<', 1));
  END IF;
  RETURN IF(v_text REGEXP '^-?[0-9]+(\\.[0-9]+)?$', CAST(v_text AS DECIMAL(15,2)), 0);
END
