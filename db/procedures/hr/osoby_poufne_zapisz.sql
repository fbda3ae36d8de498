CREATE OR REPLACE PROCEDURE osoby_poufne_zapisz(IN p_guid VARCHAR(38), IN p_column VARCHAR(64), IN p_old TEXT,
                                                IN p_new TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Writes one confidential column (those of osoby_poufne) of the person
  -- p_guid: p_new where the column still holds p_old, the value the caller
  -- read (an empty text and Null read alike; a date as "yyyy-mm-dd", a
  -- number of the residence address's country, voivodeship, district or
  -- commune in digits, empty for none; an empty old number is the column's
  -- default, as a new person's row holds it), so a change made meanwhile by another
  -- station is never overwritten. Only for a connection whose user holds
  -- "HR_SECURE_DATA_ACCESS" (_osoby_poufne_wolno); anyone else is refused
  -- and nothing changes. The person editor calls it in its save's
  -- transaction for each such column changed, after the rest of the row was
  -- written.
BEGIN
  DECLARE v_now TEXT;
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_text TEXT;
  DECLARE v_number INT DEFAULT p_column IN ('AZAM_Kraj', 'AZAM_Wojewodztwo', 'AZAM_Powiat', 'AZAM_GminaDzielnica');
  IF NOT _osoby_poufne_wolno() THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Nie masz uprawnień do danych poufnych osób (PESEL, dokumenty tożsamości, adres zamieszkania, uwagi poufne).';
  END IF;
  IF p_column IS NULL OR p_column NOT IN ('NrPesel', 'uwagi_poufne', 'NrSeriaDowoduOsobistego',
                                          'PrzezKogoWydanyDowodOsob', 'DataDowoduOsob', 'NrPaszportu', 'RodzajDok2',
                                          'NrDok2', 'AZAM_Adres', 'AZAM_KodPocztowy', 'AZAM_Miejscowosc',
                                          'AZAM_Poczta', 'AZAM_Kraj', 'AZAM_Wojewodztwo', 'AZAM_Powiat',
                                          'AZAM_GminaDzielnica', 'AZAM_Ulica', 'AZAM_NrDomu', 'AZAM_nrMieszkania') THEN
    SET v_text = CONCAT('Nieznana kolumna danych poufnych osoby: ', LEFT(IFNULL(p_column, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF v_number AND IFNULL(p_new, '') NOT REGEXP '^(-?[0-9]{1,9})?$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pole adresu zamieszkania wymaga liczby.';
  END IF;
  SELECT 1, CASE p_column WHEN 'NrPesel' THEN NrPesel WHEN 'uwagi_poufne' THEN uwagi_poufne
                          WHEN 'NrSeriaDowoduOsobistego' THEN NrSeriaDowoduOsobistego
                          WHEN 'PrzezKogoWydanyDowodOsob' THEN PrzezKogoWydanyDowodOsob
                          WHEN 'DataDowoduOsob' THEN DATE_FORMAT(DataDowoduOsob, '%Y-%m-%d')
                          WHEN 'NrPaszportu' THEN NrPaszportu WHEN 'RodzajDok2' THEN RodzajDok2
                          WHEN 'NrDok2' THEN NrDok2 WHEN 'AZAM_Adres' THEN AZAM_Adres
                          WHEN 'AZAM_KodPocztowy' THEN AZAM_KodPocztowy WHEN 'AZAM_Miejscowosc' THEN AZAM_Miejscowosc
                          WHEN 'AZAM_Poczta' THEN AZAM_Poczta WHEN 'AZAM_Kraj' THEN AZAM_Kraj
                          WHEN 'AZAM_Wojewodztwo' THEN AZAM_Wojewodztwo WHEN 'AZAM_Powiat' THEN AZAM_Powiat
                          WHEN 'AZAM_GminaDzielnica' THEN AZAM_GminaDzielnica WHEN 'AZAM_Ulica' THEN AZAM_Ulica
                          WHEN 'AZAM_NrDomu' THEN AZAM_NrDomu ELSE AZAM_nrMieszkania END
    INTO v_found, v_now
    FROM @AUTH@.osoby WHERE GUID = p_guid AND p_guid <> '' LIMIT 1 FOR UPDATE;
  IF v_found = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej osoby.';
  END IF;
  IF IFNULL(v_now, '') = IFNULL(p_new, '') THEN
    SET v_found = 1;
  ELSEIF IFNULL(v_now, '') <> IF(v_number AND IFNULL(p_old, '') = '', IF(p_column = 'AZAM_Kraj', '1', '0'),
                                  IFNULL(p_old, '')) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Dane poufne osoby zostały w tym czasie zmienione przez innego użytkownika. Odśwież dane osoby.';
  ELSE
    -- A text column takes an empty text for Null, the date Null for empty,
    -- a number 0 for empty.
    SET v_text = IF(v_number, IFNULL(NULLIF(p_new, ''), '0'), IFNULL(p_new, ''));
    UPDATE @AUTH@.osoby
       SET NrPesel = IF(p_column = 'NrPesel', v_text, NrPesel),
           uwagi_poufne = IF(p_column = 'uwagi_poufne', p_new, uwagi_poufne),
           NrSeriaDowoduOsobistego = IF(p_column = 'NrSeriaDowoduOsobistego', v_text, NrSeriaDowoduOsobistego),
           PrzezKogoWydanyDowodOsob = IF(p_column = 'PrzezKogoWydanyDowodOsob', v_text, PrzezKogoWydanyDowodOsob),
           DataDowoduOsob = IF(p_column = 'DataDowoduOsob', NULLIF(p_new, ''), DataDowoduOsob),
           NrPaszportu = IF(p_column = 'NrPaszportu', v_text, NrPaszportu),
           RodzajDok2 = IF(p_column = 'RodzajDok2', v_text, RodzajDok2),
           NrDok2 = IF(p_column = 'NrDok2', v_text, NrDok2),
           AZAM_Adres = IF(p_column = 'AZAM_Adres', v_text, AZAM_Adres),
           AZAM_KodPocztowy = IF(p_column = 'AZAM_KodPocztowy', v_text, AZAM_KodPocztowy),
           AZAM_Miejscowosc = IF(p_column = 'AZAM_Miejscowosc', v_text, AZAM_Miejscowosc),
           AZAM_Poczta = IF(p_column = 'AZAM_Poczta', v_text, AZAM_Poczta),
           AZAM_Kraj = IF(p_column = 'AZAM_Kraj', CAST(v_text AS INT), AZAM_Kraj),
           AZAM_Wojewodztwo = IF(p_column = 'AZAM_Wojewodztwo', CAST(v_text AS INT), AZAM_Wojewodztwo),
           AZAM_Powiat = IF(p_column = 'AZAM_Powiat', CAST(v_text AS INT), AZAM_Powiat),
           AZAM_GminaDzielnica = IF(p_column = 'AZAM_GminaDzielnica', CAST(v_text AS INT), AZAM_GminaDzielnica),
           AZAM_Ulica = IF(p_column = 'AZAM_Ulica', v_text, AZAM_Ulica),
           AZAM_NrDomu = IF(p_column = 'AZAM_NrDomu', v_text, AZAM_NrDomu),
           AZAM_nrMieszkania = IF(p_column = 'AZAM_nrMieszkania', v_text, AZAM_nrMieszkania)
     WHERE GUID = p_guid;
  END IF;
END
