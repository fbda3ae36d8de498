CREATE OR REPLACE PROCEDURE crm_hr_GrupyHr_InsertToTemp(IN p_keys MEDIUMTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Adds chosen person keys to temp_grupy_hr_wybrane of this connection: one key,
  -- or a JSON array of keys (["{..}", "{..}", ...]) so that a list of
  -- thousands goes in one call. A key already listed, an empty one or one
  -- longer than a key is skipped. Fails with "table doesn't exist" when the
  -- list was not made on this connection (after a reconnect).
BEGIN
  DECLARE v_next INT;
  SELECT IFNULL(MAX(lp), 0) INTO v_next FROM temp_grupy_hr_wybrane;
  IF LEFT(TRIM(IFNULL(p_keys, '')), 1) = '[' THEN
    IF JSON_VALID(p_keys) = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lista kluczy nie jest poprawną tablicą JSON.';
    END IF;
    INSERT IGNORE INTO temp_grupy_hr_wybrane (OsobaGUID, lp)
      SELECT j.k, v_next + j.n FROM JSON_TABLE(p_keys, '$[*]' COLUMNS (n FOR ORDINALITY,
                                                                    k VARCHAR(400) PATH '$')) j
       WHERE IFNULL(j.k, '') <> '' AND CHAR_LENGTH(j.k) <= 38;
  ELSEIF IFNULL(p_keys, '') <> '' AND CHAR_LENGTH(p_keys) <= 38 THEN
    INSERT IGNORE INTO temp_grupy_hr_wybrane (OsobaGUID, lp) VALUES (p_keys, v_next + 1);
  END IF;
END
