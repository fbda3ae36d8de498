CREATE OR REPLACE PROCEDURE fr_zelto_zest_jpk(IN p_mode VARCHAR(50), IN p2 VARCHAR(255), IN p3 VARCHAR(255),
                                              IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p_od VARCHAR(255),
                                              IN p_do VARCHAR(255), IN p8 VARCHAR(255), IN p_raport VARCHAR(255),
                                              IN p_detail VARCHAR(255), IN p11 VARCHAR(255), IN p12 VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The control files (JPK) the server makes, for a session whose person
  -- has a level above 0 on "JPK|Execute".
  -- 'LISTA': the statements it makes, one row each: _mode (the kind, passed
  -- back as p_mode), _opis, _nazwa_pliku (the file name's first part),
  -- _OdDnia and _DoDnia (not empty: the statement takes the period's start
  -- and end) and _zmienna_koncowa (the result column of the text).
  -- A kind ('JPK_FA', 'JPK_MAG', 'JPK_KR', 'JPK_WB', 'JPK_VAT3') with the
  -- period p_od .. p_do (yyyy-mm-dd), p_raport ('RAPORT' for a verification
  -- view, empty for the file; both fill the same temporary tables) and
  -- p_detail (the currency's id for JPK_FA, the warehouses' numbers joined
  -- by commas for JPK_MAG, the own bank account's name for JPK_WB, the
  -- declaration's purpose for JPK_VAT3): one row whose _XML is the file's
  -- text beginning "<?xml", or the reason it was not made. Reads only;
  -- every text of the data is escaped.
BEGIN
  DECLARE v_od, v_do DATE DEFAULT NULL;
  DECLARE v_xml LONGTEXT DEFAULT NULL;
  DECLARE v_gcl BIGINT DEFAULT @@SESSION.group_concat_max_len;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    RESIGNAL;
  END;
  -- A text longer than one result may carry (a piece cut, a join too long).
  DECLARE EXIT HANDLER FOR 1260, 1301
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    SELECT CONCAT('Plik ', LEFT(p_mode, 20), ' za ten okres jest większy, niż serwer bazy danych przesyła ',
                  'jednym wynikiem (max_allowed_packet: ', @@max_allowed_packet, ' bajtów). Podziel okres ',
                  'na krótsze albo poproś administratora o zwiększenie tego ustawienia serwera.') AS _XML;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_right_level('JPK|Execute') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do tworzenia jednolitych plików kontrolnych.\r\nMiejsce uprawnienia:\r\n"JPK|Execute"';
  END IF;
  IF p_mode = 'LISTA' THEN
    SELECT 'JPK_FA' AS _mode, 'Faktury VAT sprzedaży - JPK_FA (4)' AS _opis, 'JPK_FA' AS _nazwa_pliku,
           '1' AS _OdDnia, '1' AS _DoDnia, '_XML' AS _zmienna_koncowa
    UNION ALL SELECT 'JPK_MAG', 'Obrót magazynowy - JPK_MAG (1)', 'JPK_MAG', '1', '1', '_XML'
    UNION ALL SELECT 'JPK_KR', 'Księgi rachunkowe - JPK_KR (1)', 'JPK_KR', '1', '1', '_XML'
    UNION ALL SELECT 'JPK_WB', 'Wyciągi bankowe - JPK_WB (1)', 'JPK_WB', '1', '1', '_XML'
    UNION ALL SELECT 'JPK_VAT3', 'Ewidencja VAT - JPK_VAT (3), okresy do września 2020 r.', 'JPK_VAT', '1', '1', '_XML';
  ELSE
    SET v_od = IF(p_od REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', STR_TO_DATE(p_od, '%Y-%m-%d'), NULL);
    SET v_do = IF(p_do REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', STR_TO_DATE(p_do, '%Y-%m-%d'), NULL);
    SET SESSION group_concat_max_len = 1073741824;
    IF v_od IS NULL OR v_do IS NULL OR v_od > v_do THEN
      SET v_xml = 'Niepoprawny okres zestawienia (daty rrrr-mm-dd, początek nie później niż koniec).';
    ELSEIF v_od < '2016-07-01' OR v_do > '2029-12-31' THEN
      SET v_xml = 'Jednolite pliki kontrolne tworzy się za okresy od lipca 2016 r. do 2029 r.';
    ELSEIF p_mode = 'JPK_FA' THEN
      IF IFNULL(p_detail, '') NOT REGEXP '^[0-9]{1,9}$' THEN
        SET v_xml = 'Nie wskazano waluty.';
      ELSE
        CALL _jpk_fa(v_od, v_do, CAST(p_detail AS UNSIGNED), v_xml);
      END IF;
    ELSEIF p_mode = 'JPK_MAG' THEN
      CALL _jpk_mag(v_od, v_do, p_detail, v_xml);
    ELSEIF p_mode = 'JPK_KR' THEN
      CALL _jpk_kr(v_od, v_do, v_xml);
    ELSEIF p_mode = 'JPK_WB' THEN
      CALL _jpk_wb(v_od, v_do, p_detail, v_xml);
    ELSEIF p_mode = 'JPK_VAT3' THEN
      SET v_xml = CONCAT('Struktura JPK_VAT (3) obowiązywała za okresy do września 2020 r. Za późniejsze okresy ',
                         'ewidencję VAT wysyła się jako JPK_V7M albo JPK_V7K z kreatora deklaracji VAT-7 i JPK_V7.');
    ELSE
      SET v_xml = CONCAT('Nieznany rodzaj zestawienia JPK: ', LEFT(IFNULL(p_mode, ''), 50), '.');
    END IF;
    SET SESSION group_concat_max_len = v_gcl;
    IF v_xml IS NULL THEN
      -- A text longer than one result may carry comes back empty.
      SET v_xml = CONCAT('Plik ', LEFT(p_mode, 20), ' za ten okres jest większy, niż serwer bazy danych przesyła ',
                         'jednym wynikiem (max_allowed_packet: ', @@max_allowed_packet, ' bajtów). Podziel okres ',
                         'na krótsze albo poproś administratora o zwiększenie tego ustawienia serwera.');
    END IF;
    SELECT v_xml AS _XML;
  END IF;
END
