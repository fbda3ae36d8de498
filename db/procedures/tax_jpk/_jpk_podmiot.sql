CREATE OR REPLACE PROCEDURE _jpk_podmiot(IN p_wersja_fa INT, OUT p_xml MEDIUMTEXT CHARSET utf8mb4, OUT p_kod_us VARCHAR(4),
                                         OUT p_blad TEXT)
  READS SQL DATA SQL SECURITY DEFINER
  -- The firm as the subject of a control file: Podmiot1's content (its NIP,
  -- full name and Polish address) from the firm's data (the settings of
  -- "Kelt\SYSTEM\SORVAN\DaneFirmy", the printed owner's house number and
  -- town where the firm's own are missing) and the code of its tax office
  -- (KodUrzedu). p_wersja_fa 1 writes the structure of the invoices' file
  -- (identifier without the REGON, address without the post office), 0 that
  -- of the files of 2016. p_blad names what the firm's data lack (the file
  -- is then not made); every text is escaped.
BEGIN
  DECLARE v_nip, v_nazwa, v_regon, v_ulica, v_dom, v_lokal, v_kod, v_miasto, v_woj, v_pow, v_gmi, v_poczta TEXT DEFAULT '';
  DECLARE v_us VARCHAR(20) DEFAULT '';
  DECLARE v_brak TEXT DEFAULT '';
  SET p_xml = NULL, p_kod_us = '', p_blad = NULL;
  SELECT TRIM(IFNULL(MAX(IF(r.IdKey = 'NIP', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Pelna_nazwa', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'REGON', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Ulica', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Nr_domu', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Nr_lokalu', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Kod_poczt', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Miasto', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Wojewodztwo', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Powiat', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Gmina', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'Poczta', r.ValueA, NULL)), '')),
         TRIM(IFNULL(MAX(IF(r.IdKey = 'KodUrzedu', r.ValueA, NULL)), ''))
    INTO v_nip, v_nazwa, v_regon, v_ulica, v_dom, v_lokal, v_kod, v_miasto, v_woj, v_pow, v_gmi, v_poczta, v_us
    FROM @AUTH@.IReg r
   WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND r.Rok = 0;
  IF v_dom = '' THEN
    SELECT TRIM(IFNULL(MAX(r.ValueA), '')) INTO v_dom FROM @AUTH@.IReg r
     WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\Owner' AND r.IdKey = 'O_Nr_domu' AND r.Rok = 0;
  END IF;
  -- The street may still carry the number ("ul. Długa 5"): the number goes
  -- to its own element only.
  IF v_dom <> '' AND RIGHT(v_ulica, CHAR_LENGTH(v_dom) + 1) = CONCAT(' ', v_dom) THEN
    SET v_ulica = TRIM(LEFT(v_ulica, CHAR_LENGTH(v_ulica) - CHAR_LENGTH(v_dom)));
  END IF;
  IF v_dom = '' AND v_ulica REGEXP '[[:space:]][0-9][0-9A-Za-z/]*$' THEN
    SET v_dom = REGEXP_SUBSTR(v_ulica, '[0-9][0-9A-Za-z/]*$');
    SET v_ulica = TRIM(LEFT(v_ulica, CHAR_LENGTH(v_ulica) - CHAR_LENGTH(v_dom)));
  END IF;
  IF v_lokal = '' THEN
    SELECT TRIM(IFNULL(MAX(r.ValueA), '')) INTO v_lokal FROM @AUTH@.IReg r
     WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\Owner' AND r.IdKey = 'O_Nr_lokalu' AND r.Rok = 0;
  END IF;
  IF v_miasto = '' THEN
    SELECT TRIM(IFNULL(MAX(r.ValueA), '')) INTO v_miasto FROM @AUTH@.IReg r
     WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\Owner' AND r.IdKey IN ('Miasto', 'O_Miasto') AND r.Rok = 0;
  END IF;
  IF v_poczta = '' THEN
    SET v_poczta = v_miasto;
  END IF;
  SET v_nip = REGEXP_REPLACE(v_nip, '[^0-9]', ''), v_regon = REGEXP_REPLACE(v_regon, '[^0-9]', '');
  SET v_brak = CONCAT_WS(', ',
    IF(CHAR_LENGTH(v_nip) <> 10 OR _nip_poprawny(v_nip) = 0, 'poprawny NIP (NIP)', NULL),
    IF(v_nazwa = '', 'pełna nazwa (Pelna_nazwa)', NULL),
    IF(v_woj = '', 'województwo (Wojewodztwo)', NULL),
    IF(v_pow = '', 'powiat (Powiat)', NULL),
    IF(v_gmi = '', 'gmina (Gmina)', NULL),
    IF(v_dom = '', 'numer domu (Nr_domu)', NULL),
    IF(v_miasto = '', 'miejscowość (Miasto)', NULL),
    IF(v_kod = '', 'kod pocztowy (Kod_poczt)', NULL),
    IF(v_us NOT REGEXP '^[0-9]{4}$', 'kod urzędu skarbowego (KodUrzedu)', NULL));
  IF v_brak <> '' THEN
    SET p_blad = CONCAT('W danych firmy brakuje: ', v_brak, '.');
  ELSE
    SET p_kod_us = v_us;
    SET p_xml = CONCAT(
      '<IdentyfikatorPodmiotu>',
      IF(p_wersja_fa = 1, CONCAT('<NIP>', v_nip, '</NIP><PelnaNazwa>', _xml_tekst(LEFT(v_nazwa, 240)), '</PelnaNazwa>'),
         CONCAT('<etd:NIP>', v_nip, '</etd:NIP><etd:PelnaNazwa>', _xml_tekst(LEFT(v_nazwa, 240)), '</etd:PelnaNazwa>',
                IF(v_regon REGEXP '^([0-9]{9}|[0-9]{14})$', CONCAT('<etd:REGON>', v_regon, '</etd:REGON>'), ''))),
      '</IdentyfikatorPodmiotu><AdresPodmiotu>',
      '<etd:KodKraju>PL</etd:KodKraju><etd:Wojewodztwo>', _xml_tekst(LEFT(v_woj, 36)), '</etd:Wojewodztwo>',
      '<etd:Powiat>', _xml_tekst(LEFT(v_pow, 36)), '</etd:Powiat><etd:Gmina>', _xml_tekst(LEFT(v_gmi, 36)), '</etd:Gmina>',
      IF(NOT (v_ulica = ''), CONCAT('<etd:Ulica>', _xml_tekst(LEFT(v_ulica, 65)), '</etd:Ulica>'), ''),
      '<etd:NrDomu>', _xml_tekst(LEFT(v_dom, 9)), '</etd:NrDomu>',
      IF(NOT (v_lokal = ''), CONCAT('<etd:NrLokalu>', _xml_tekst(LEFT(v_lokal, 10)), '</etd:NrLokalu>'), ''),
      '<etd:Miejscowosc>', _xml_tekst(LEFT(v_miasto, 56)), '</etd:Miejscowosc>',
      '<etd:KodPocztowy>', _xml_tekst(LEFT(v_kod, 8)), '</etd:KodPocztowy>',
      IF(NOT (p_wersja_fa = 1), CONCAT('<etd:Poczta>', _xml_tekst(LEFT(v_poczta, 56)), '</etd:Poczta>'), ''),
      '</AdresPodmiotu>');
  END IF;
END
