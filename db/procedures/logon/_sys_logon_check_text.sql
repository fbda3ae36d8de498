CREATE OR REPLACE PROCEDURE _sys_logon_check_text(p_name VARCHAR(64), p_value MEDIUMTEXT CHARACTER SET utf8mb4,
                                                  p_max INT)
  NO SQL SQL SECURITY DEFINER
  -- Refuses (SQLSTATE 45000) a text argument longer than the column that
  -- keeps it or holding characters the database's code page cannot keep:
  -- such a value is never cut or changed on the way in. The argument is
  -- taken in utf8mb4, so that a character the code page lacks arrives as
  -- itself, not as "?".
  -- Internal: used by the logon and rights procedures only (not granted).
BEGIN
  DECLARE v_text VARCHAR(255);
  IF p_value IS NOT NULL AND CHAR_LENGTH(p_value) > p_max THEN
    SET v_text = CONCAT('Wartość "', p_name, '" jest za długa (najwięcej ', p_max, ' znaków).');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF p_value IS NOT NULL
     AND CONVERT(CONVERT(p_value USING cp1250) USING utf8mb4) COLLATE utf8mb4_bin <> p_value COLLATE utf8mb4_bin THEN
    SET v_text = CONCAT('Wartość "', p_name, '" zawiera znaki spoza strony kodowej bazy.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
END
