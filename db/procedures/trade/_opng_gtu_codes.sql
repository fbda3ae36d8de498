CREATE OR REPLACE FUNCTION _opng_gtu_codes(p_guid VARCHAR(38), p_idn INT, p_replace INT)
  RETURNS TEXT CHARACTER SET cp1250 COLLATE cp1250_polish_ci
  READS SQL DATA SQL SECURITY DEFINER
  -- The GTU codes (jpkgtu) the header p_idn of the saved document p_guid
  -- takes from its positions' goods, as the classic save gives them: the
  -- goods' codes, each once, in order (GROUP_CONCAT of the session's
  -- length); with p_replace, or when the header holds none, those; else the
  -- header's own followed by each code it does not already hold (as a
  -- part of its text, letter case counting). NULL where that is what the
  -- header holds (byte for byte): nothing to write. Read through the
  -- guarded names, so that a station's temporary table never stands in.
BEGIN
  DECLARE v_list, v_codes, v_code TEXT CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  DECLARE v_gtu VARCHAR(100) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  DECLARE v_i, v_n INT DEFAULT 1;
  -- The goods' codes and the header's own in one read (NULL: no header).
  SELECT GROUP_CONCAT(DISTINCT t.jpkgtu ORDER BY t.jpkgtu),
         (SELECT N.jpkgtu FROM @AUTH@.opng N WHERE N.idn = p_idn)
    INTO v_list, v_gtu
    FROM @AUTH@.oppo o LEFT JOIN @AUTH@.TowrNg t ON o.idntowr = t.guid
   WHERE o.GUIDNg = p_guid AND t.jpkgtu <> '';
  SET v_list = IFNULL(v_list, ''), v_gtu = IFNULL(v_gtu, '');
  IF p_replace OR CHAR_LENGTH(v_gtu) = 0 THEN
    SET v_codes = v_list;
  ELSE
    SET v_codes = v_gtu, v_n = 1 + CHAR_LENGTH(v_list) - CHAR_LENGTH(REPLACE(v_list, ',', ''));
    WHILE v_i <= v_n DO
      SET v_code = SUBSTRING_INDEX(SUBSTRING_INDEX(v_list, ',', v_i), ',', -1);
      IF CHAR_LENGTH(v_code) > 0 AND LOCATE(BINARY v_code, BINARY v_codes) = 0 THEN
        SET v_codes = CONCAT(v_codes, ',', v_code);
      END IF;
      SET v_i = v_i + 1;
    END WHILE;
  END IF;
  RETURN IF(BINARY v_codes = BINARY v_gtu, NULL, v_codes);
END
