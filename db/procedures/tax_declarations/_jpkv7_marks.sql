CREATE OR REPLACE FUNCTION _jpkv7_marks(p_gtu VARCHAR(255), p_flags VARCHAR(255))
  RETURNS VARCHAR(1000) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The marks of a sale in the file's order: GTU_01..GTU_13 that the GTU
  -- codes name ("GTU_01,GTU_12" or "01,12"), then the procedure marks the
  -- flags name (WSTO_EE, IED, TP, TT_WNT, TT_D, MR_T, MR_UZ, I_42, I_63,
  -- B_SPV, B_SPV_DOSTAWA, B_MPV_PROWIZJA), each once.
BEGIN
  DECLARE v_out VARCHAR(1000) CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE v_list VARCHAR(300) CHARACTER SET utf8mb4 DEFAULT
    CONCAT(',', UPPER(REPLACE(REPLACE(REPLACE(IFNULL(p_gtu, ''), ' ', ''), ';', ','), 'GTU_', '')), ',');
  DECLARE v_flags VARCHAR(300) CHARACTER SET utf8mb4 DEFAULT
    CONCAT(',', UPPER(REPLACE(REPLACE(IFNULL(p_flags, ''), ' ', ''), ';', ',')), ',');
  DECLARE i INT DEFAULT 1;
  DECLARE v_mark VARCHAR(20) CHARACTER SET utf8mb4;
  WHILE i <= 13 DO
    IF LOCATE(CONCAT(',', LPAD(i, 2, '0'), ','), v_list) > 0 OR LOCATE(CONCAT(',', i, ','), v_list) > 0 THEN
      SET v_out = CONCAT(v_out, '<tns:GTU_', LPAD(i, 2, '0'), '>1</tns:GTU_', LPAD(i, 2, '0'), '>');
    END IF;
    SET i = i + 1;
  END WHILE;
  SET i = 1;
  WHILE i <= 12 DO
    SET v_mark = ELT(i, 'WSTO_EE', 'IED', 'TP', 'TT_WNT', 'TT_D', 'MR_T', 'MR_UZ', 'I_42', 'I_63', 'B_SPV',
                     'B_SPV_DOSTAWA', 'B_MPV_PROWIZJA');
    IF LOCATE(CONCAT(',', v_mark, ','), v_flags) > 0 THEN
      SET v_out = CONCAT(v_out, '<tns:', v_mark, '>1</tns:', v_mark, '>');
    END IF;
    SET i = i + 1;
  END WHILE;
  RETURN v_out;
END
