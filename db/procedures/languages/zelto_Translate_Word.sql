CREATE OR REPLACE FUNCTION zelto_Translate_Word(p_word VARCHAR(250), p_lang VARCHAR(6))
  RETURNS VARCHAR(250)
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY INVOKER
  -- The translation of one Polish word of the user-interface dictionary
  -- into a language: the row from "pl" to that language whose source text
  -- is the word (the database's Polish collation: letter case ignored),
  -- the row without a context first. Object translations (rows with an
  -- object name) are not words and are never used. An empty text when
  -- there is none, so the caller keeps the word.
BEGIN
  DECLARE v_out VARCHAR(250) DEFAULT NULL;
  IF p_word IS NULL OR p_lang IS NULL OR p_word = '' OR p_lang = '' THEN
    RETURN '';
  END IF;
  SELECT tostr INTO v_out FROM lang_translations
    WHERE to_lang = p_lang AND from_lang = 'pl' AND object_name = '' AND fromstr = p_word
    ORDER BY context <> '', context
    LIMIT 1;
  RETURN IFNULL(v_out, '');
END
