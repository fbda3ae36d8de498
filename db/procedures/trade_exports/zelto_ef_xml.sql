CREATE OR REPLACE PROCEDURE zelto_ef_xml(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                         IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                         IN p7 VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255),
                                         IN p10 VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The national e-invoice of a stored sales document as XML of the
  -- structure FA (2) (namespace http://crd.gov.pl/wzor/2023/06/29/12648/).
  -- 'create.ef.xml': one row status_xml (0 made, 1 refused), nazwa_xml (the
  -- invoice's number, the client's file name) and _XML (the XML, or the
  -- reason of a refusal). Made only for a VAT invoice (kind 1) or its
  -- correction (kind 3) that is numbered, that the session's person sees in
  -- the operations register, whose firm has a NIP and whose positions carry
  -- VAT rates the structure knows. The seller comes from the firm's data,
  -- the buyer from the document and its counterparty's address, the
  -- positions from the document's own positions (for a correction their
  -- differences). Reads only; every text of the data is escaped.
BEGIN
  DECLARE v_rodzaj, v_waluta, v_split, v_positions, v_bad INT DEFAULT 0;
  DECLARE v_nr, v_kontrnazwa, v_kontrnip, v_nip, v_country, v_walsym VARCHAR(255) DEFAULT '';
  DECLARE v_kontr, v_korguid VARCHAR(38) DEFAULT '';
  DECLARE v_wystaw, v_sprzed, v_platn, v_kordata DATE DEFAULT NULL;
  DECLARE v_kornr VARCHAR(255) DEFAULT '';
  DECLARE v_brutto DECIMAL(24, 6) DEFAULT 0;
  DECLARE v_seller_nip, v_seller_name, v_seller_l1, v_seller_l2 TEXT DEFAULT '';
  DECLARE v_buyer_l1, v_buyer_l2, v_buyer, v_sums, v_rows, v_ann, v_kor, v_pay TEXT DEFAULT '';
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
           IFNULL(o.waluta, 0), IFNULL(o.split_payment, 0), IFNULL(o.KontrNazwa, ''), IFNULL(o.Kontrnip, ''),
           IFNULL(o.kontrGUID, ''), IFNULL(o.korektaGUID, ''), IFNULL(o.korektanrdokfin, ''), o.korektadata,
           IFNULL(o.brutto, 0), IFNULL(NULLIF(TRIM(o.WalutaSymbol), ''), 'PLN')
      INTO v_rodzaj, v_nr, v_wystaw, v_sprzed, v_platn, v_waluta, v_split, v_kontrnazwa, v_kontrnip, v_kontr,
           v_korguid, v_kornr, v_kordata, v_brutto, v_walsym
      FROM @AUTH@.opng o WHERE o.GUID = p_guid LIMIT 1;
    IF v_waluta = 0 THEN
      SET v_walsym = 'PLN';
    END IF;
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
    SELECT COUNT(*), SUM(IFNULL(v.VALUE, -1) NOT IN (0.23, 0.22, 0.08, 0.07, 0.05) AND IFNULL(v.ID, -1) NOT IN (2, 3, 5))
      INTO v_positions, v_bad
      FROM @AUTH@.oppo p LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
     WHERE p.GUIDNg = p_guid AND p.deleted = 0;
    IF v_rodzaj NOT IN (1, 3) THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml,
             'E-fakturę tworzy się tylko dla faktury VAT sprzedaży albo jej korekty.' AS _XML;
    ELSEIF v_nr = '' THEN
      SELECT 1 AS status_xml, '' AS nazwa_xml, 'Dokument nie ma jeszcze numeru faktury.' AS _XML;
    ELSEIF CHAR_LENGTH(v_seller_nip) <> 10 THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml,
             'W danych firmy brak poprawnego NIP-u sprzedawcy (10 cyfr).' AS _XML;
    ELSEIF v_positions = 0 THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml, 'Dokument nie ma pozycji.' AS _XML;
    ELSEIF v_bad > 0 THEN
      SELECT 1 AS status_xml, v_nr AS nazwa_xml,
             'Pozycje dokumentu mają stawkę VAT, której struktura e-faktury nie przewiduje.' AS _XML;
    ELSE
      SET SESSION group_concat_max_len = 67108864;
      -- The buyer: a Polish NIP, an EU VAT number (two letters first), or none.
      SELECT TRIM(IFNULL(k.ulica, '')), TRIM(CONCAT(IFNULL(k.zipcode, ''), ' ', IFNULL(k.NazwaMiasta, ''))),
             UPPER(IFNULL(NULLIF(TRIM(k.IsoCountryCode), ''), 'PL'))
        INTO v_buyer_l1, v_buyer_l2, v_country
        FROM @AUTH@.kontrah k WHERE k.GUID = v_kontr LIMIT 1;
      SET v_nip = UPPER(REGEXP_REPLACE(v_kontrnip, '[^0-9A-Za-z]', ''));
      IF v_nip REGEXP '^PL[0-9]{10}$' THEN
        SET v_nip = SUBSTRING(v_nip, 3);
      END IF;
      IF v_country = '' THEN
        SET v_country = 'PL';
      END IF;
      SET v_buyer = CONCAT('<Podmiot2><DaneIdentyfikacyjne>',
        CASE WHEN v_nip REGEXP '^[0-9]{10}$' THEN CONCAT('<NIP>', v_nip, '</NIP>')
             WHEN v_nip REGEXP '^[A-Z]{2}[0-9A-Z]{2,12}$' THEN
               CONCAT('<KodUE>', LEFT(v_nip, 2), '</KodUE><NrVatUE>', _xml_tekst(SUBSTRING(v_nip, 3)), '</NrVatUE>')
             ELSE '<BrakID>1</BrakID>' END,
        '<Nazwa>', _xml_tekst(v_kontrnazwa), '</Nazwa></DaneIdentyfikacyjne>',
        IF(IFNULL(v_buyer_l1, '') = '' AND TRIM(IFNULL(v_buyer_l2, '')) = '', '',
           CONCAT('<Adres><KodKraju>', _xml_tekst(LEFT(v_country, 2)), '</KodKraju><AdresL1>',
                  _xml_tekst(IF(IFNULL(v_buyer_l1, '') = '', v_buyer_l2, v_buyer_l1)), '</AdresL1>',
                  IF(IFNULL(v_buyer_l1, '') = '' OR TRIM(IFNULL(v_buyer_l2, '')) = '', '',
                     CONCAT('<AdresL2>', _xml_tekst(v_buyer_l2), '</AdresL2>')), '</Adres>')),
        '</Podmiot2>');
      -- Net and VAT per rate group, in the order of the structure.
      SELECT IFNULL(GROUP_CONCAT(CONCAT('<P_13_', g.grp, '>', _xml_kwota(g.net, 2), '</P_13_', g.grp, '>',
                                        IF(g.grp IN ('1', '2', '3'),
                                           CONCAT('<P_14_', g.grp, '>', _xml_kwota(g.vat, 2), '</P_14_', g.grp, '>',
                                                  IF(v_waluta <> 0, CONCAT('<P_14_', g.grp, 'W>', _xml_kwota(g.vatpln, 2),
                                                                           '</P_14_', g.grp, 'W>'), '')), ''))
                                 ORDER BY g.ord SEPARATOR ''), '')
        INTO v_sums
        FROM (SELECT CASE WHEN v.ID = 3 THEN '7' WHEN v.ID = 5 THEN '8' WHEN v.VALUE IN (0.23, 0.22) THEN '1'
                          WHEN v.VALUE IN (0.08, 0.07) THEN '2' WHEN v.VALUE = 0.05 THEN '3' ELSE '6_1' END AS grp,
                     CASE WHEN v.ID = 3 THEN 7 WHEN v.ID = 5 THEN 8 WHEN v.VALUE IN (0.23, 0.22) THEN 1
                          WHEN v.VALUE IN (0.08, 0.07) THEN 2 WHEN v.VALUE = 0.05 THEN 3 ELSE 6 END AS ord,
                     SUM(IF(v_waluta <> 0, p.wartnetWal, p.wartnet)) AS net,
                     SUM(IF(v_waluta <> 0, p.vatWal, p.wartvat)) AS vat, SUM(p.wartvat) AS vatpln
                FROM @AUTH@.oppo p JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
               WHERE p.GUIDNg = p_guid AND p.deleted = 0
               GROUP BY 1, 2) g;
      SELECT GROUP_CONCAT(CONCAT('<FaWiersz><NrWierszaFa>', x.nr, '</NrWierszaFa><P_7>', _xml_tekst(x.nazwa), '</P_7>',
                                 IF(x.jm = '', '', CONCAT('<P_8A>', _xml_tekst(x.jm), '</P_8A>')),
                                 '<P_8B>', _xml_kwota(x.ilosc, 6), '</P_8B><P_9A>', _xml_kwota(x.cena, 2),
                                 '</P_9A><P_11>', _xml_kwota(x.net, 2), '</P_11><P_12>', x.stawka, '</P_12></FaWiersz>')
                          ORDER BY x.nr SEPARATOR '')
        INTO v_rows
        FROM (SELECT ROW_NUMBER() OVER (ORDER BY p.lp, p.idn) AS nr, LEFT(IFNULL(p.towrnazwa, ''), 256) AS nazwa,
                     TRIM(IFNULL(p.jednostka, '')) AS jm, p.ilosc,
                     IF(v_waluta <> 0, p.CenaNetWalzRab, p.cenanet * (1 - IFNULL(p.rabat, 0) / 100)) AS cena,
                     IF(v_waluta <> 0, p.wartnetWal, p.wartnet) AS net,
                     CASE WHEN v.ID = 3 THEN 'zw' WHEN v.ID = 5 THEN 'np' WHEN v.ID = 2 THEN '0'
                          ELSE CAST(ROUND(v.VALUE * 100) AS CHAR) END AS stawka
                FROM @AUTH@.oppo p JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
               WHERE p.GUIDNg = p_guid AND p.deleted = 0) x;
      SET v_ann = CONCAT('<Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>', IF(v_split <> 0, '1', '2'),
        '</P_18A><Zwolnienie>',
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
                           '</DataWystFaKorygowanej><NrFaKorygowanej>', _xml_tekst(v_kornr),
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
          '<Faktura xmlns="http://crd.gov.pl/wzor/2023/06/29/12648/">',
          '<Naglowek><KodFormularza kodSystemowy="FA (2)" wersjaSchemy="1-0E">FA</KodFormularza>',
          '<WariantFormularza>2</WariantFormularza><DataWytworzeniaFa>',
          DATE_FORMAT(UTC_TIMESTAMP(), '%Y-%m-%dT%H:%i:%sZ'), '</DataWytworzeniaFa><SystemInfo>Tarnik</SystemInfo></Naglowek>',
          '<Podmiot1><DaneIdentyfikacyjne><NIP>', v_seller_nip, '</NIP><Nazwa>', _xml_tekst(v_seller_name),
          '</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL</KodKraju><AdresL1>',
          _xml_tekst(IF(v_seller_l1 = '', v_seller_l2, v_seller_l1)), '</AdresL1>',
          IF(v_seller_l1 = '' OR v_seller_l2 = '', '', CONCAT('<AdresL2>', _xml_tekst(v_seller_l2), '</AdresL2>')),
          '</Adres></Podmiot1>', v_buyer,
          '<Fa><KodWaluty>', _xml_tekst(LEFT(v_walsym, 3)), '</KodWaluty><P_1>', DATE_FORMAT(v_wystaw, '%Y-%m-%d'),
          '</P_1><P_2>', _xml_tekst(v_nr), '</P_2>',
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
