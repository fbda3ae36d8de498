CREATE OR REPLACE PROCEDURE kontrah_ruvex_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                IN p_guid VARCHAR(38), IN p4 VARCHAR(255), IN p_text MEDIUMTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The company-data service's full data of a firm written into a
  -- counterparty:
  --   'CLIENT.NIP.PUT.RUVEX.amd.ADR' (p_guid the counterparty, p_text the
  --     service's answer): the text is lines "Klucz=wartość" (LF or CRLF);
  --     the keys Nazwa, NazwaSkrocona (the symbol), Ulica, Kod, Miasto,
  --     Regon, KRS, StatusVAT (2: a VAT payer, else not) and Kraj (ISO
  --     letters) write their columns, each value cut to its column; a Kod
  --     found among the post's codes (geo_kelt_kody) also sets the voivodeship. Other keys, lines
  --     without "=" and empty values change nothing. The text is only data:
  --     no part of it becomes a statement. Answers one row: zmieniono, the
  --     number of columns written, and status, a text for the user.
  -- p1, p2 and p4 are not used. Needs level 4 of "kontrah|poziom".
BEGIN
  DECLARE v_rest MEDIUMTEXT DEFAULT REPLACE(IFNULL(p_text, ''), '\r', '');
  DECLARE v_line MEDIUMTEXT;
  DECLARE v_key VARCHAR(50);
  DECLARE v_value MEDIUMTEXT;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_woj INT DEFAULT NULL;

  IF p_action <> 'CLIENT.NIP.PUT.RUVEX.amd.ADR' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kontrah_ruvex_tools: nieznana operacja.';
  END IF;
  CALL _sys_check_right('kontrah|poziom', 4);
  IF NOT EXISTS (SELECT 1 FROM kontrah WHERE GUID = p_guid AND IFNULL(p_guid, '') <> '') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie znaleziono kontrahenta, którego dane miały zostać zapisane.';
  END IF;

  WHILE v_rest <> '' DO
    SET v_line = SUBSTRING_INDEX(v_rest, '\n', 1);
    SET v_rest = IF(LOCATE('\n', v_rest) > 0, SUBSTRING(v_rest, LOCATE('\n', v_rest) + 1), '');
    IF LOCATE('=', v_line) > 1 THEN
      SET v_key = TRIM(LEFT(v_line, LEAST(LOCATE('=', v_line) - 1, 50)));
      SET v_value = TRIM(SUBSTRING(v_line, LOCATE('=', v_line) + 1));
      IF v_value <> '' THEN
        CASE v_key
          WHEN 'Nazwa' THEN UPDATE kontrah SET nazwa = LEFT(v_value, 250) WHERE GUID = p_guid;
          WHEN 'NazwaSkrocona' THEN UPDATE kontrah SET symbol = LEFT(v_value, 38) WHERE GUID = p_guid;
          WHEN 'Ulica' THEN UPDATE kontrah SET ulica = LEFT(v_value, 50) WHERE GUID = p_guid;
          WHEN 'Miasto' THEN UPDATE kontrah SET NazwaMiasta = LEFT(v_value, 35) WHERE GUID = p_guid;
          WHEN 'Regon' THEN UPDATE kontrah SET regon = LEFT(v_value, 14) WHERE GUID = p_guid;
          WHEN 'KRS' THEN UPDATE kontrah SET KRS = LEFT(v_value, 50) WHERE GUID = p_guid;
          WHEN 'Kraj' THEN UPDATE kontrah SET IsoCountryCode = LEFT(v_value, 3) WHERE GUID = p_guid;
          WHEN 'StatusVAT' THEN UPDATE kontrah SET vat = IF(v_value = '2', 1, 0) WHERE GUID = p_guid;
          WHEN 'Kod' THEN
            SET v_woj = NULL;
            SELECT w.idn INTO v_woj FROM geo_kelt_kody g JOIN wojewodztwa w ON w.nazwa = g.Wojewodztwo
             WHERE g.ZipCode = LEFT(v_value, 6) LIMIT 1;
            UPDATE kontrah SET zipcode = LEFT(v_value, 20), wojewodztwo = IFNULL(v_woj, wojewodztwo)
             WHERE GUID = p_guid;
          ELSE SET v_key = NULL;
        END CASE;
        IF v_key IS NOT NULL THEN
          SET v_count = v_count + 1;
        END IF;
      END IF;
    END IF;
  END WHILE;
  SELECT v_count AS zmieniono,
         IF(v_count = 0, 'Usługa nie podała danych do zapisania.',
            CONCAT('Zapisano dane kontrahenta z usługi (pól: ', v_count, ').')) AS status;
END
