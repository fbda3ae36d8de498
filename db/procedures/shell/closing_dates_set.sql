CREATE OR REPLACE PROCEDURE closing_dates_set(IN p_inne DATE, IN p_sprzedaz DATE, IN p_zakupy DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Sets the documents' closing dates (the settings "DataZabrOper",
  -- "DataZabrOperSprzedaz" and "DataZabrOperZakupy" under the path
  -- OPNGINFOPATH of IReg), for a user with a level above 0 of
  -- "UstawianieGranicznejDatyEdycjiDokumentow" (administrators hold every
  -- right); anyone else is refused and nothing changes. Each date goes into
  -- the setting's year-0 row (made when missing) and into the rows of
  -- single years, so no year keeps an older date. A Null date is refused.
  -- IReg's triggers refuse every other change of these settings to a user
  -- without the right (_closing_dates_check).
BEGIN
  DECLARE v_path VARCHAR(150) DEFAULT 'Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH';
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_key VARCHAR(50);
  DECLARE v_date DATE;
  IF _closing_dates_denied() THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do zmiany granicznych dat edycji dokumentów.';
  END IF;
  IF p_inne IS NULL OR p_sprzedaz IS NULL OR p_zakupy IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Graniczne daty edycji dokumentów muszą być podane.';
  END IF;
  WHILE v_i <= 3 DO
    SET v_key = ELT(v_i, 'DataZabrOper', 'DataZabrOperSprzedaz', 'DataZabrOperZakupy'),
        v_date = ELT(v_i, p_inne, p_sprzedaz, p_zakupy);
    INSERT INTO @AUTH@.IReg (GUID, IdPath, IdKey, Rok, IdVal, ValueD) VALUES (CONCAT('{', UPPER(UUID()), '}'), v_path, v_key, 0, 9, v_date)
      ON DUPLICATE KEY UPDATE ValueD = VALUES(ValueD);
    UPDATE @AUTH@.IReg SET ValueD = v_date WHERE IdPath = v_path AND IdKey = v_key AND Rok <> 0;
    SET v_i = v_i + 1;
  END WHILE;
END
