CREATE OR REPLACE PROCEDURE zelto_ef_xml(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                         IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                         IN p7 VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255),
                                         IN p10 VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The national e-invoice of a stored sales document as XML of the
  -- structure FA (3) (namespace http://crd.gov.pl/wzor/2025/06/25/13775/),
  -- or of FA (2) (http://crd.gov.pl/wzor/2023/06/29/12648/) when the setting
  -- "Generuj_KSEF_struktura" of the root path says "FA (2)".
  -- 'create.ef.xml': one row status_xml (0 made, 1 refused), nazwa_xml (the
  -- invoice's number, the client's file name) and _XML (the XML, or the
  -- reason of a refusal). Made only for a VAT invoice (kind 1) or its
  -- correction (kind 3) that is numbered, that the session's person sees in
  -- the operations register, whose firm has a NIP and a name, whose buyer's
  -- tax number is a valid Polish NIP, an EU VAT number or another country's
  -- number (or none at all), and whose positions carry VAT rates the
  -- structure knows. The seller comes from the firm's data, the buyer from
  -- the document and its counterparty's address, the positions from the
  -- document's own positions (for a correction their differences). Reads
  -- only; every text of the data is escaped.
BEGIN
  DECLARE v_rodzaj, v_waluta, v_split, v_positions, v_bad, v_fa2, v_export INT DEFAULT 0;
  DECLARE v_nr, v_kontrnazwa, v_kontrnip, v_nip, v_country, v_walsym, v_struct VARCHAR(255) DEFAULT '';
  DECLARE v_kind VARCHAR(4) DEFAULT 'BRAK';
  DECLARE v_kontr, v_korguid VARCHAR(38) DEFAULT '';
  DECLARE v_wystaw, v_sprzed, v_platn, v_kordata DATE DEFAULT NULL;
  DECLARE v_kornr VARCHAR(255) DEFAULT '';
  DECLARE v_kurs DECIMAL(19, 4) DEFAULT 0;
  DECLARE v_seller_nip, v_seller_name, v_seller_l1, v_seller_l2, v_reason TEXT DEFAULT '';
  DECLARE v_buyer_l1, v_buyer_l2, v_buyer, v_id, v_sums, v_rows, v_ann, v_kor, v_pay TEXT DEFAULT '';
  -- VAT number prefixes of the EU (Greece EL, Northern Ireland XI) and the
  -- ISO codes of its countries (Poland apart).
  DECLARE c_ue_prefix VARCHAR(120) DEFAULT 'AT,BE,BG,CY,CZ,DK,EE,FI,FR,DE,EL,HR,HU,IE,IT,LV,LT,LU,MT,NL,PT,RO,SK,SI,ES,SE,XI';
  DECLARE c_ue_country VARCHAR(120) DEFAULT 'AT,BE,BG,CY,CZ,DK,EE,FI,FR,DE,GR,HR,HU,IE,IT,LV,LT,LU,MT,NL,PT,RO,SK,SI,ES,SE';
  DECLARE v_gcl BIGINT DEFAULT @@SESSION.group_concat_max_len;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    RESIGNAL;
  END;
  IF p_action <> 'create.ef.xml' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja e-faktury.';
  END IF;
  IF _opng_eksport_widzi(p_guid) = 0 THEN
    SELECT 1 AS status_xml, '' AS nazwa_xml, 'Nie ma takiego dokumentu albo nie masz do niego dostępu.' AS _XML;
  ELSE
    SELECT o.rodzaj, TRIM(o.nrdokfin), o.datawystaw, IFNULL(o.datasprzed, o.datawystaw), o.dataplatnosci,
           IFNULL(o.waluta, 0), IFNULL(o.split_payment, 0), TRIM(IFNULL(o.KontrNazwa, '')), TRIM(IFNULL(o.Kontrnip, '')),
           IFNULL(o.kontrGUID, ''), IFNULL(o.korektaGUID, ''), IFNULL(o.korektanrdokfin, ''), o.korektadata,
           IFNULL(o.kurs, 0), IFNULL(NULLIF(TRIM(o.WalutaSymbol), ''), 'PLN')
      INTO v_rodzaj, v_nr, v_wystaw, v_sprzed, v_platn, v_waluta, v_split, v_kontrnazwa, v_kontrnip, v_kontr,
           v_korguid, v_kornr, v_kordata, v_kurs, v_walsym
      FROM @AUTH@.opng o WHERE o.GUID = p_guid LIMIT 1;
    IF v_waluta = 0 THEN
      SET v_walsym = 'PLN';
    END IF;
    SELECT UPPER(REPLACE(IFNULL(MAX(r.ValueA), ''), ' ', '')) INTO v_struct
      FROM @AUTH@.IReg r
     WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN' AND r.IdKey = 'Generuj_KSEF_struktura' AND r.Rok = 0;
    SET v_fa2 = v_struct IN ('FA(2)', 'FA2', '2');
    SELECT TRIM(IFNULL(MAX(IF(r.IdKey = 'NIP', r.ValueA, NULL)), '')),
           TRIM(IFNULL(MAX(IF(r.IdKey = 'Pelna_nazwa', r.ValueA, NULL)), '')),
           TRIM(IFNULL(MAX(IF(r.IdKey = 'Ulica', r.ValueA, NULL)), '')),
           TRIM(CONCAT(IFNULL(MAX(IF(r.IdKey = 'Kod_poczt', r.ValueA, NULL)), ''), ' ',
                       IFNULL(MAX(IF(r.IdKey = 'Miasto', r.ValueA, NULL)), '')))
      INTO v_seller_nip, v_seller_name, v_seller_l1, v_seller_l2
      FROM @AUTH@.IReg r
     WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND r.Rok = 0;
    IF v_seller_l2 = '' OR v_seller_l2 NOT REGEXP '[^0-9 -]' THEN
      SET v_seller_l2 = TRIM(CONCAT(v_seller_l2, ' ', IFNULL((SELECT r.ValueA FROM @AUTH@.IReg r
                                 WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\Owner' AND r.IdKey = 'Miasto' AND r.Rok = 0
                                 LIMIT 1), '')));
    END IF;
    SET v_seller_nip = REGEXP_REPLACE(v_seller_nip, '[^0-9]', '');
    SELECT COUNT(*), SUM(IFNULL(v.VALUE, -1) NOT IN (0.23, 0.22, 0.08, 0.07, 0.05, 0.04, 0.03)
                         AND IFNULL(v.ID, -1) NOT IN (2, 3, 5, 19))
      INTO v_positions, v_bad
      FROM @AUTH@.oppo p LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
     WHERE p.GUIDNg = p_guid AND p.deleted = 0;

    -- The buyer's tax number: a Polish NIP (with or without the prefix PL),
    -- an EU VAT number (its country's prefix, or the counterparty's EU
    -- country), another country's number for a counterparty outside the EU,
    -- or none. A number that is none of these is refused, never written as
    -- a buyer without a number.
    SELECT TRIM(IFNULL(k.ulica, '')), TRIM(CONCAT(IFNULL(k.zipcode, ''), ' ', IFNULL(k.NazwaMiasta, ''))),
           UPPER(IFNULL(NULLIF(TRIM(k.IsoCountryCode), ''), 'PL'))
      INTO v_buyer_l1, v_buyer_l2, v_country
      FROM @AUTH@.kontrah k WHERE k.GUID = v_kontr LIMIT 1;
    IF IFNULL(v_country, '') = '' THEN
      SET v_country = 'PL';
    END IF;
    SET v_export = v_country <> 'PL' AND FIND_IN_SET(v_country, c_ue_country) = 0;
    SET v_nip = UPPER(REGEXP_REPLACE(v_kontrnip, '[ .\\-/]', ''));
    IF v_country NOT REGEXP '^[A-Z]{2}$' THEN
      SET v_reason = CONCAT('Kontrahent „', v_kontrnazwa, '”: kraj „', v_country,
                            '” nie jest dwuliterowym kodem kraju ISO (np. PL, DE).');
    ELSEIF v_nip = '' THEN
      SET v_kind = 'BRAK';
    ELSEIF v_nip REGEXP '^PL' OR (v_country = 'PL' AND v_nip NOT REGEXP '^[A-Z]{2}') THEN
      IF v_nip REGEXP '^PL' THEN
        SET v_nip = SUBSTRING(v_nip, 3);
      END IF;
      IF v_nip NOT REGEXP '^[0-9]+$' THEN
        SET v_reason = CONCAT('Kontrahent „', v_kontrnazwa, '”: NIP „', v_kontrnip,
                              '” jest niepoprawny (NIP to 10 cyfr, z przedrostkiem PL albo bez niego).');
      ELSEIF CHAR_LENGTH(v_nip) <> 10 THEN
        SET v_reason = CONCAT('Kontrahent „', v_kontrnazwa, '”: NIP „', v_kontrnip, '” ma ', CHAR_LENGTH(v_nip),
                              ' cyfr zamiast 10.');
      ELSEIF _nip_poprawny(v_nip) = 0 THEN
        SET v_reason = CONCAT('Kontrahent „', v_kontrnazwa, '”: NIP „', v_kontrnip,
                              '” jest niepoprawny (błędna cyfra kontrolna).');
      ELSE
        SET v_kind = 'PL', v_id = CONCAT('<NIP>', v_nip, '</NIP>');
      END IF;
    ELSEIF FIND_IN_SET(LEFT(v_nip, 2), c_ue_prefix) > 0
        OR (FIND_IN_SET(v_country, c_ue_country) > 0 AND v_nip NOT REGEXP '^[A-Z]{2}') THEN
      IF FIND_IN_SET(LEFT(v_nip, 2), c_ue_prefix) = 0 THEN
        SET v_nip = CONCAT(IF(v_country = 'GR', 'EL', v_country), v_nip);
      END IF;
      IF SUBSTRING(v_nip, 3) NOT REGEXP '^[0-9A-Z+*]{2,12}$' OR SUBSTRING(v_nip, 3) NOT REGEXP '[0-9]' THEN
        SET v_reason = CONCAT('Kontrahent „', v_kontrnazwa, '”: numer VAT UE „', v_kontrnip, '” jest niepoprawny.');
      ELSE
        SET v_kind = 'UE', v_id = CONCAT('<KodUE>', LEFT(v_nip, 2), '</KodUE><NrVatUE>', SUBSTRING(v_nip, 3),
                                         '</NrVatUE>');
      END IF;
    ELSEIF v_nip REGEXP '^[A-Z]{2}[0-9]' THEN
      SET v_reason = CONCAT('Kontrahent „', v_kontrnazwa, '”: „', LEFT(v_nip, 2), '” numeru „', v_kontrnip,
                            '” nie jest przedrostkiem kraju Unii Europejskiej. Numer podatkowy nabywcy spoza Unii ',
                            'wpisz bez przedrostka, a jego kraj w danych kontrahenta.');
    ELSEIF v_export = 0 OR CHAR_LENGTH(v_kontrnip) > 50 THEN
      SET v_reason = CONCAT('Kontrahent „', v_kontrnazwa, '”: numer podatkowy „', v_kontrnip, '” jest niepoprawny.');
    ELSE
      -- FA (2) takes letters and digits only.
      SET v_kind = 'ID', v_id = CONCAT('<KodKraju>', v_country, '</KodKraju><NrID>',
                                       IF(v_fa2, REGEXP_REPLACE(v_kontrnip, '[^0-9A-Za-z]', ''), _xml_tekst(v_kontrnip)),
                                       '</NrID>');
    END IF;

    IF v_rodzaj NOT IN (1, 3) THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml,
             'E-fakturę tworzy się tylko dla faktury VAT sprzedaży albo jej korekty.' AS _XML;
    ELSEIF v_nr = '' THEN
      SELECT 1 AS status_xml, '' AS nazwa_xml, 'Dokument nie ma jeszcze numeru faktury.' AS _XML;
    ELSEIF CHAR_LENGTH(v_seller_nip) <> 10 OR _nip_poprawny(v_seller_nip) = 0 THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml,
             'W danych firmy brak poprawnego NIP-u sprzedawcy (10 cyfr).' AS _XML;
    ELSEIF v_seller_name = '' THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml, 'W danych firmy brak pełnej nazwy sprzedawcy.' AS _XML;
    ELSEIF v_reason <> '' THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml, v_reason AS _XML;
    ELSEIF v_positions = 0 THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml, 'Dokument nie ma pozycji.' AS _XML;
    ELSEIF v_bad > 0 THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml,
             'Pozycje dokumentu mają stawkę VAT, której struktura e-faktury nie przewiduje.' AS _XML;
    ELSE
      SET SESSION group_concat_max_len = 67108864;
      SET v_buyer = CONCAT('<Podmiot2><DaneIdentyfikacyjne>', IF(v_kind = 'BRAK', '<BrakID>1</BrakID>', v_id),
        IF(v_kontrnazwa = '', '', CONCAT('<Nazwa>', _xml_tekst(LEFT(v_kontrnazwa, 512)), '</Nazwa>')),
        '</DaneIdentyfikacyjne>',
        IF(IFNULL(v_buyer_l1, '') = '' AND TRIM(IFNULL(v_buyer_l2, '')) = '', '',
           CONCAT('<Adres><KodKraju>', _xml_tekst(LEFT(v_country, 2)), '</KodKraju><AdresL1>',
                  _xml_tekst(LEFT(IF(IFNULL(v_buyer_l1, '') = '', v_buyer_l2, v_buyer_l1), 512)), '</AdresL1>',
                  IF(IFNULL(v_buyer_l1, '') = '' OR TRIM(IFNULL(v_buyer_l2, '')) = '', '',
                     CONCAT('<AdresL2>', _xml_tekst(LEFT(v_buyer_l2, 512)), '</AdresL2>')), '</Adres>')),
        IF(v_fa2, '', '<JST>2</JST><GV>2</GV>'),
        '</Podmiot2>');
      -- Net and VAT per sum group, in the order of the structure.
      SELECT IFNULL(GROUP_CONCAT(CONCAT('<P_13_', g.grp, '>', _xml_kwota(g.net, 2), '</P_13_', g.grp, '>',
                                        IF(g.grp IN ('1', '2', '3', '4'),
                                           CONCAT('<P_14_', g.grp, '>', _xml_kwota(g.vat, 2), '</P_14_', g.grp, '>',
                                                  IF(v_waluta <> 0, CONCAT('<P_14_', g.grp, 'W>', _xml_kwota(g.vatpln, 2),
                                                                           '</P_14_', g.grp, 'W>'), '')), ''))
                                 ORDER BY FIELD(g.grp, '1', '2', '3', '4', '6_1', '6_2', '6_3', '7', '8', '9', '10')
                                 SEPARATOR ''), '')
        INTO v_sums
        FROM (SELECT _ef_grupa(v.ID, v.VALUE, p.usluga, v_kind, v_export) AS grp,
                     SUM(IF(v_waluta <> 0, p.wartnetWal, p.wartnet)) AS net,
                     SUM(IF(v_waluta <> 0, p.vatWal, p.wartvat)) AS vat, SUM(p.wartvat) AS vatpln
                FROM @AUTH@.oppo p JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
               WHERE p.GUIDNg = p_guid AND p.deleted = 0
               GROUP BY 1) g;
      SELECT GROUP_CONCAT(CONCAT('<FaWiersz><NrWierszaFa>', x.nr, '</NrWierszaFa>',
                                 IF(x.nazwa = '', '', CONCAT('<P_7>', _xml_tekst(x.nazwa), '</P_7>')),
                                 IF(x.jm = '', '', CONCAT('<P_8A>', _xml_tekst(x.jm), '</P_8A>')),
                                 '<P_8B>', _xml_kwota(x.ilosc, 6), '</P_8B><P_9A>', _xml_kwota(x.cena, 2),
                                 '</P_9A><P_11>', _xml_kwota(x.net, 2), '</P_11><P_12>',
                                 CASE x.grp WHEN '6_1' THEN IF(v_fa2, '0', '0 KR') WHEN '6_2' THEN IF(v_fa2, '0', '0 WDT')
                                            WHEN '6_3' THEN IF(v_fa2, '0', '0 EX') WHEN '7' THEN 'zw'
                                            WHEN '8' THEN IF(v_fa2, 'np', 'np I') WHEN '9' THEN IF(v_fa2, 'np', 'np II')
                                            WHEN '10' THEN 'oo' ELSE CAST(ROUND(x.stawka * 100) AS CHAR) END,
                                 '</P_12>',
                                 IF(v_waluta <> 0 AND v_kurs > 0 AND NOT v_fa2,
                                    CONCAT('<KursWaluty>', _xml_kwota(v_kurs, 6), '</KursWaluty>'), ''),
                                 '</FaWiersz>')
                          ORDER BY x.nr SEPARATOR '')
        INTO v_rows
        FROM (SELECT ROW_NUMBER() OVER (ORDER BY p.lp, p.idn) AS nr, TRIM(LEFT(IFNULL(p.towrnazwa, ''), 512)) AS nazwa,
                     TRIM(IFNULL(p.jednostka, '')) AS jm, p.ilosc,
                     IF(v_waluta <> 0, p.CenaNetWalzRab, p.cenanet * (1 - IFNULL(p.rabat, 0) / 100)) AS cena,
                     IF(v_waluta <> 0, p.wartnetWal, p.wartnet) AS net, v.VALUE AS stawka,
                     _ef_grupa(v.ID, v.VALUE, p.usluga, v_kind, v_export) AS grp
                FROM @AUTH@.oppo p JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
               WHERE p.GUIDNg = p_guid AND p.deleted = 0) x;
      SET v_ann = CONCAT('<Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>',
        IF(EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = p_guid AND p.deleted = 0 AND p.idnvat = 19), '1', '2'),
        '</P_18><P_18A>', IF(v_split <> 0, '1', '2'), '</P_18A><Zwolnienie>',
        IF(EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = p_guid AND p.deleted = 0 AND p.idnvat = 3),
           '<P_19>1</P_19><P_19A>Zwolnienie z podatku VAT</P_19A>', '<P_19N>1</P_19N>'),
        '</Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23>',
        '<PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje>');
      IF v_rodzaj = 3 THEN
        IF v_kornr = '' AND v_korguid <> '' THEN
          SELECT TRIM(o.nrdokfin), o.datawystaw INTO v_kornr, v_kordata FROM @AUTH@.opng o WHERE o.GUID = v_korguid LIMIT 1;
        END IF;
        SET v_kor = CONCAT('<RodzajFaktury>KOR</RodzajFaktury><DaneFaKorygowanej><DataWystFaKorygowanej>',
                           IFNULL(DATE_FORMAT(v_kordata, '%Y-%m-%d'), DATE_FORMAT(v_wystaw, '%Y-%m-%d')),
                           '</DataWystFaKorygowanej><NrFaKorygowanej>', _xml_tekst(IF(v_kornr = '', v_nr, v_kornr)),
                           '</NrFaKorygowanej><NrKSeFN>1</NrKSeFN></DaneFaKorygowanej>');
      ELSE
        SET v_kor = '<RodzajFaktury>VAT</RodzajFaktury>';
      END IF;
      IF v_platn IS NOT NULL AND v_platn >= v_wystaw THEN
        SET v_pay = CONCAT('<Platnosc><TerminPlatnosci><Termin>', DATE_FORMAT(v_platn, '%Y-%m-%d'),
                           '</Termin></TerminPlatnosci></Platnosc>');
      END IF;
      SELECT 0 AS status_xml, v_nr AS nazwa_xml,
        CONCAT('<?xml version="1.0" encoding="UTF-8"?>', '\r\n',
          IF(v_fa2, '<Faktura xmlns="http://crd.gov.pl/wzor/2023/06/29/12648/">',
                    '<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">'),
          '<Naglowek><KodFormularza kodSystemowy="', IF(v_fa2, 'FA (2)', 'FA (3)'), '" wersjaSchemy="1-0E">FA</KodFormularza>',
          '<WariantFormularza>', IF(v_fa2, '2', '3'), '</WariantFormularza><DataWytworzeniaFa>',
          DATE_FORMAT(UTC_TIMESTAMP(), '%Y-%m-%dT%H:%i:%sZ'), '</DataWytworzeniaFa><SystemInfo>Tarnik</SystemInfo></Naglowek>',
          '<Podmiot1><DaneIdentyfikacyjne><NIP>', v_seller_nip, '</NIP><Nazwa>', _xml_tekst(LEFT(v_seller_name, 512)),
          '</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL</KodKraju><AdresL1>',
          _xml_tekst(LEFT(IF(v_seller_l1 = '', v_seller_l2, v_seller_l1), 512)), '</AdresL1>',
          IF(v_seller_l1 = '' OR v_seller_l2 = '', '', CONCAT('<AdresL2>', _xml_tekst(LEFT(v_seller_l2, 512)), '</AdresL2>')),
          '</Adres></Podmiot1>', v_buyer,
          '<Fa><KodWaluty>', _xml_tekst(LEFT(v_walsym, 3)), '</KodWaluty><P_1>', DATE_FORMAT(v_wystaw, '%Y-%m-%d'),
          '</P_1><P_2>', _xml_tekst(LEFT(v_nr, 256)), '</P_2>',
          IF(v_sprzed IS NULL OR v_sprzed = v_wystaw, '', CONCAT('<P_6>', DATE_FORMAT(v_sprzed, '%Y-%m-%d'), '</P_6>')),
          v_sums, '<P_15>', _xml_kwota(IF(v_waluta <> 0,
                                          (SELECT SUM(p.wartnetWal + p.vatWal) FROM @AUTH@.oppo p
                                            WHERE p.GUIDNg = p_guid AND p.deleted = 0),
                                          (SELECT SUM(p.wartbrt) FROM @AUTH@.oppo p
                                            WHERE p.GUIDNg = p_guid AND p.deleted = 0)), 2), '</P_15>',
          v_ann, v_kor, IFNULL(v_rows, ''), v_pay, '</Fa></Faktura>') AS _XML;
    END IF;
  END IF;
  SET SESSION group_concat_max_len = v_gcl;
END
