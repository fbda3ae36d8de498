CREATE OR REPLACE PROCEDURE towrng_instancje_etykiety(IN p_action VARCHAR(50), IN p_key VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The barcode labels of goods instances (towrng_instancje):
  --   'LISTA_TOWARU' (p_key a goods card's GUID): every instance of the
  --     card, those printed exactly once unticked (checked '0');
  --   'LISTA_ZALEGLE': every instance given a new code (zmiana_kodu 1 or 2)
  --     whose label was not printed yet, by producer's symbol, surname and
  --     first names, with its old code (the last one kept) in stary_kod;
  --   'WYDRUKOWANO_TOWARU' (p_key an instance's GUID): its label printed
  --     once more;
  --   'WYDRUKOWANO_ZALEGLE' (p_key an instance's GUID): the same, and its new
  --     code marked as labelled (zmiana_kodu 2).
  -- The lists' columns: checked, kod_kreskowy, nazwa_egzemplarza,
  -- Nazwisko, Imiona, info1, nazwa_dzialu, info2, drukowano ("n razy" or
  -- "nie"), idn, ti_GUID, GUIDins, wystaw (month/two-digit year of the
  -- instance's date, "--/--" without one), SymbolUProducenta, extraA,
  -- SymbolUDostawcy, kont_symbol, towrnazwa, stary_kod, printed. Only for a
  -- logged session of the program; an unknown instance is refused.
BEGIN
  IF _sys_program_account() AND _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF p_action IN ('LISTA_TOWARU', 'LISTA_ZALEGLE') THEN
    IF p_action = 'LISTA_TOWARU' AND IFNULL(p_key, '') = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wskazano towaru.';
    END IF;
    SELECT CAST(IF(p_action = 'LISTA_TOWARU' AND ti.printed = 1, '0', '1') AS CHAR(1)) AS checked,
           CAST(ti.kod_kreskowy AS CHAR(100)) AS kod_kreskowy, CAST(ti.opis AS CHAR(250)) AS nazwa_egzemplarza,
           CAST(IFNULL(os.Nazwisko, '') AS CHAR(100)) AS Nazwisko, CAST(IFNULL(os.Imie1, '') AS CHAR(50)) AS Imiona,
           CAST(ti.info1 AS CHAR(255)) AS info1, CAST(IFNULL(os.Nazwa_Dzialu, '') AS CHAR(100)) AS nazwa_dzialu,
           CAST(ti.info2 AS CHAR(255)) AS info2,
           CAST(IF(ti.printed > 0, CONCAT(ti.printed, ' razy'), 'nie') AS CHAR(20)) AS drukowano,
           ti.idn, CAST(ti.guid AS CHAR(38)) AS ti_GUID, CAST(ti.guid AS CHAR(38)) AS GUIDins,
           CAST(IF(ti.datawystaw IS NULL OR ti.datawystaw < '1900-01-01', '--/--',
                   CONCAT(MONTH(ti.datawystaw), '/', RIGHT(YEAR(ti.datawystaw), 2))) AS CHAR(10)) AS wystaw,
           CAST(IFNULL(T.SymbolProducenta, '') AS CHAR(100)) AS SymbolUProducenta,
           CAST(IFNULL(k.extraA, '') AS CHAR(150)) AS extraA,
           CAST(IFNULL(T.symboludost, '') AS CHAR(100)) AS SymbolUDostawcy,
           CAST(IFNULL(k.symbol, '') AS CHAR(100)) AS kont_symbol, CAST(IFNULL(T.nazwa, '') AS CHAR(250)) AS towrnazwa,
           CAST(SUBSTRING_INDEX(IFNULL(ti.kod_kreskowy_old, ''), ';', -1) AS CHAR(100)) AS stary_kod,
           ti.printed
      FROM @AUTH@.towrng_instancje ti
      JOIN @AUTH@.TowrNg T ON T.GUID = ti.idntowr
      LEFT JOIN @AUTH@.osoby os ON os.GUID = ti.osobaGUID_przypisana AND ti.osobaGUID_przypisana <> ''
      LEFT JOIN @AUTH@.kontrah k ON k.GUID = os.kontrGUID AND os.kontrGUID <> ''
     WHERE IF(p_action = 'LISTA_TOWARU', T.GUID = p_key, ti.zmiana_kodu IN (1, 2) AND ti.printed = 0)
     ORDER BY IF(p_action = 'LISTA_TOWARU', '', IFNULL(T.SymbolProducenta, '')),
              IF(p_action = 'LISTA_TOWARU', '', IFNULL(os.Nazwisko, '')),
              IF(p_action = 'LISTA_TOWARU', '', IFNULL(os.Imie1, '')), ti.idn;
  ELSEIF p_action IN ('WYDRUKOWANO_TOWARU', 'WYDRUKOWANO_ZALEGLE') THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.towrng_instancje WHERE guid = p_key) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego egzemplarza towaru.';
    END IF;
    -- One statement: two stations counting at once both count.
    UPDATE @AUTH@.towrng_instancje
       SET printed = LEAST(printed, 2147483646) + 1,
           zmiana_kodu = IF(p_action = 'WYDRUKOWANO_ZALEGLE', 2, zmiana_kodu)
     WHERE guid = p_key;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'towrng_instancje_etykiety: nieznana operacja.';
  END IF;
END
