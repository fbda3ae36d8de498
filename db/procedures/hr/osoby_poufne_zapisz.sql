CREATE OR REPLACE PROCEDURE osoby_poufne_zapisz(IN p_guid VARCHAR(38), IN p_column VARCHAR(64), IN p_old TEXT,
                                                IN p_new TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Writes one confidential column (those of osoby_poufne) of the person
  -- p_guid: p_new where the column still holds p_old, the value the caller
  -- read (an empty text and Null read alike; a date as "yyyy-mm-dd"), so a
  -- change made meanwhile by another station is never overwritten. Only for
  -- a connection whose user holds "HR_SECURE_DATA_ACCESS"
  -- (_osoby_poufne_wolno); anyone else is refused and nothing changes. The
  -- person editor calls it in its save's transaction for each such column
  -- changed, after the rest of the row was written.
BEGIN
  DECLARE v_now TEXT;
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_text TEXT;
  IF NOT _osoby_poufne_wolno() THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Nie masz uprawnień do danych poufnych osób (PESEL, dokumenty tożsamości, uwagi poufne).';
  END IF;
  SELECT 1, CASE p_column WHEN 'NrPesel' THEN NrPesel WHEN 'uwagi_poufne' THEN uwagi_poufne
                          WHEN 'NrSeriaDowoduOsobistego' THEN NrSeriaDowoduOsobistego
                          WHEN 'PrzezKogoWydanyDowodOsob' THEN PrzezKogoWydanyDowodOsob
                          WHEN 'DataDowoduOsob' THEN DATE_FORMAT(DataDowoduOsob, '%Y-%m-%d')
                          WHEN 'NrPaszportu' THEN NrPaszportu WHEN 'RodzajDok2' THEN RodzajDok2
                          WHEN 'NrDok2' THEN NrDok2 END
    INTO v_found, v_now
    FROM @AUTH@.osoby WHERE GUID = p_guid AND p_guid <> '' LIMIT 1 FOR UPDATE;
  IF v_found = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej osoby.';
  END IF;
  IF p_column IS NULL OR p_column NOT IN ('NrPesel', 'uwagi_poufne', 'NrSeriaDowoduOsobistego',
                                          'PrzezKogoWydanyDowodOsob', 'DataDowoduOsob', 'NrPaszportu', 'RodzajDok2',
                                          'NrDok2') THEN
    SET v_text = CONCAT('Nieznana kolumna danych poufnych osoby: ', LEFT(IFNULL(p_column, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF IFNULL(v_now, '') = IFNULL(p_new, '') THEN
    SET v_found = 1;
  ELSEIF IFNULL(v_now, '') <> IFNULL(p_old, '') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Dane poufne osoby zostały w tym czasie zmienione przez innego użytkownika. Odśwież dane osoby.';
  ELSEIF p_column = 'NrPesel' THEN
    UPDATE @AUTH@.osoby SET NrPesel = IFNULL(p_new, '') WHERE GUID = p_guid;
  ELSEIF p_column = 'uwagi_poufne' THEN
    UPDATE @AUTH@.osoby SET uwagi_poufne = p_new WHERE GUID = p_guid;
  ELSEIF p_column = 'NrSeriaDowoduOsobistego' THEN
    UPDATE @AUTH@.osoby SET NrSeriaDowoduOsobistego = IFNULL(p_new, '') WHERE GUID = p_guid;
  ELSEIF p_column = 'PrzezKogoWydanyDowodOsob' THEN
    UPDATE @AUTH@.osoby SET PrzezKogoWydanyDowodOsob = IFNULL(p_new, '') WHERE GUID = p_guid;
  ELSEIF p_column = 'DataDowoduOsob' THEN
    UPDATE @AUTH@.osoby SET DataDowoduOsob = NULLIF(p_new, '') WHERE GUID = p_guid;
  ELSEIF p_column = 'NrPaszportu' THEN
    UPDATE @AUTH@.osoby SET NrPaszportu = IFNULL(p_new, '') WHERE GUID = p_guid;
  ELSEIF p_column = 'RodzajDok2' THEN
    UPDATE @AUTH@.osoby SET RodzajDok2 = IFNULL(p_new, '') WHERE GUID = p_guid;
  ELSE
    UPDATE @AUTH@.osoby SET NrDok2 = IFNULL(p_new, '') WHERE GUID = p_guid;
  END IF;
END
