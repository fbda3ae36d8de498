CREATE OR REPLACE PROCEDURE C_Zelto_TowrNg_Skladniki(IN p_action VARCHAR(50), IN p_guid VARCHAR(38),
                                                     IN p2 VARCHAR(255), IN p3 VARCHAR(255), IN p_params TEXT,
                                                     IN p_sklad MEDIUMTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- 'Alergeny->TowrNg': stores the composition p_sklad of the card p_guid
  -- in sklad and its tagged form in sklad_tag: each word of the primary
  -- dictionary named by SP.1 is wrapped in the tags Tag.B.1 .. Tag.E.1, each
  -- of SP.2 in Tag.B.2 .. Tag.E.2 (p_params "SP.1=...&Tag.B.1=...&"). A word
  -- matches as a whole word (not inside a longer one), whatever the case of
  -- its letters, Polish letters included; longer dictionary entries go
  -- first. sklad_Alert becomes 1 when any word was marked, else 0. Line
  -- breaks stay as they were. Needs level 3 of "towrng|poziom" (the level
  -- that edits cards).
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_word VARCHAR(250);
  DECLARE v_set INT;
  DECLARE v_text LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_before LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_marked INT DEFAULT 0;
  DECLARE v_sp1 VARCHAR(38) DEFAULT IFNULL(_towr_param(p_params, 'SP.1'), '');
  DECLARE v_sp2 VARCHAR(38) DEFAULT IFNULL(_towr_param(p_params, 'SP.2'), '');
  DECLARE words CURSOR FOR
    SELECT w.Value, w.k FROM (
      SELECT Value, 1 AS k FROM slowniki_pierwotne WHERE Slownik_GUID = v_sp1 AND v_sp1 <> ''
      UNION ALL
      SELECT Value, 2 AS k FROM slowniki_pierwotne WHERE Slownik_GUID = v_sp2 AND v_sp2 <> '') w
     WHERE TRIM(w.Value) <> ''
     ORDER BY w.k, CHAR_LENGTH(w.Value) DESC, w.Value;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF p_action <> 'Alergeny->TowrNg' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_TowrNg_Skladniki: nieznana operacja.';
  END IF;
  CALL _sys_check_right('towrng|poziom', 3);
  SET v_text = REGEXP_REPLACE(CONVERT(IFNULL(p_sklad, '') USING utf8mb4), '[\\x01-\\x04]', '');
  -- Marks first, tags last: a tag's own letters are never taken for a word.
  OPEN words;
  mark: LOOP
    FETCH words INTO v_word, v_set;
    IF v_done = 1 THEN
      LEAVE mark;
    END IF;
    SET v_before = v_text;
    SET v_text = REGEXP_REPLACE(v_text,
      CONCAT('(*UCP)(?i)(?<![\\p{L}\\p{N}])\\Q', REPLACE(CONVERT(TRIM(v_word) USING utf8mb4), '\\E', '\\E\\\\E\\Q'),
             '\\E(?![\\p{L}\\p{N}])'),
      IF(v_set = 1, CONCAT(CHAR(1), '\\0', CHAR(2)), CONCAT(CHAR(3), '\\0', CHAR(4))));
    IF v_text <> v_before THEN
      SET v_marked = 1;
    END IF;
  END LOOP;
  CLOSE words;
  SET v_text = REPLACE(v_text, CHAR(1), CONVERT(IFNULL(_towr_param(p_params, 'Tag.B.1'), '') USING utf8mb4));
  SET v_text = REPLACE(v_text, CHAR(2), CONVERT(IFNULL(_towr_param(p_params, 'Tag.E.1'), '') USING utf8mb4));
  SET v_text = REPLACE(v_text, CHAR(3), CONVERT(IFNULL(_towr_param(p_params, 'Tag.B.2'), '') USING utf8mb4));
  SET v_text = REPLACE(v_text, CHAR(4), CONVERT(IFNULL(_towr_param(p_params, 'Tag.E.2'), '') USING utf8mb4));
  UPDATE TowrNg
     SET sklad = p_sklad, sklad_tag = CONVERT(v_text USING cp1250), sklad_Alert = v_marked
   WHERE GUID = p_guid;
END
