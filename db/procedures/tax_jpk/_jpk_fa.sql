CREATE OR REPLACE PROCEDURE _jpk_fa(IN p_od DATE, IN p_do DATE, IN p_waluta INT, OUT p_xml LONGTEXT CHARSET utf8mb4)
  READS SQL DATA SQL SECURITY DEFINER
  -- The invoices' control file JPK_FA (4) of the sales VAT invoices and
  -- their corrections issued in the period in the currency p_waluta (an id
  -- of waluty, 0 the zloty): the session's temporary tables t_faktura (one
  -- row per invoice) and t_faktura_poz (one per position) made anew, and
  -- the file's text from them. Only numbered, stored documents count (not
  -- deleted, not a draft nor a number's placeholder). Amounts by rate group
  -- are the positions' net and VAT in the invoice's currency (P_13_x,
  -- P_14_x) and, for a foreign currency, the VAT in zloty (P_14_xW). p_xml
  -- is a message, not XML, when the file cannot be made.
BEGIN
  DECLARE v_podmiot MEDIUMTEXT CHARSET utf8mb4;
  DECLARE v_us VARCHAR(4);
  DECLARE v_blad, v_nazwa, v_adres, v_nip TEXT CHARSET utf8mb4 DEFAULT '';
  DECLARE v_symbol VARCHAR(10) CHARSET utf8mb4 DEFAULT NULL;
  DECLARE v_ile INT DEFAULT 0;
  DROP TEMPORARY TABLE IF EXISTS t_faktura;
  DROP TEMPORARY TABLE IF EXISTS t_faktura_poz;
  CREATE TEMPORARY TABLE t_faktura (
    guid VARCHAR(38) NOT NULL PRIMARY KEY, rv_id INT NOT NULL DEFAULT 0, KodWaluty VARCHAR(3) NOT NULL,
    P_1 DATE NOT NULL, P_2A VARCHAR(256) NOT NULL, P_3A VARCHAR(256) NOT NULL, P_3B VARCHAR(256) NOT NULL,
    P_3C VARCHAR(256) NOT NULL, P_3D VARCHAR(256) NOT NULL, P_4A VARCHAR(2) NOT NULL, P_4B VARCHAR(50) NOT NULL,
    P_5A VARCHAR(2) NOT NULL, P_5B VARCHAR(50) NOT NULL, P_6 DATE NULL,
    P_13_1 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_1 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_1W DECIMAL(18,2) NOT NULL DEFAULT 0,
    P_13_2 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_2 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_2W DECIMAL(18,2) NOT NULL DEFAULT 0,
    P_13_3 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_3 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_3W DECIMAL(18,2) NOT NULL DEFAULT 0,
    P_13_4 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_4 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_4W DECIMAL(18,2) NOT NULL DEFAULT 0,
    P_13_5 DECIMAL(18,2) NOT NULL DEFAULT 0, P_14_5 DECIMAL(18,2) NOT NULL DEFAULT 0,
    P_13_6 DECIMAL(18,2) NOT NULL DEFAULT 0, P_13_7 DECIMAL(18,2) NOT NULL DEFAULT 0,
    P_15 DECIMAL(18,2) NOT NULL DEFAULT 0,
    P_16 TINYINT NOT NULL DEFAULT 0, P_17 TINYINT NOT NULL DEFAULT 0, P_18 TINYINT NOT NULL DEFAULT 0,
    P_18A TINYINT NOT NULL DEFAULT 0, P_19 TINYINT NOT NULL DEFAULT 0, P_20 TINYINT NOT NULL DEFAULT 0,
    P_21 TINYINT NOT NULL DEFAULT 0, P_22 TINYINT NOT NULL DEFAULT 0, P_23 TINYINT NOT NULL DEFAULT 0,
    P_106E_2 TINYINT NOT NULL DEFAULT 0, P_106E_3 TINYINT NOT NULL DEFAULT 0, P_106E_3A VARCHAR(256) NOT NULL DEFAULT '',
    RodzajFaktury VARCHAR(10) NOT NULL, PrzyczynaKorekty VARCHAR(256) NOT NULL DEFAULT '',
    NrFaKorygowanej VARCHAR(256) NOT NULL DEFAULT '', OkresFaKorygowanej VARCHAR(256) NOT NULL DEFAULT '',
    ZALZaplata DECIMAL(18,2) NOT NULL DEFAULT 0, ZALPodatek DECIMAL(18,2) NOT NULL DEFAULT 0
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  CREATE TEMPORARY TABLE t_faktura_poz (
    idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY, guid VARCHAR(38) NOT NULL, P_2B VARCHAR(256) NOT NULL,
    P_7 VARCHAR(256) NOT NULL, P_8A VARCHAR(256) NOT NULL, P_8B DECIMAL(22,6) NOT NULL, P_9A DECIMAL(18,2) NOT NULL,
    P_9B DECIMAL(18,2) NOT NULL, P_10 DECIMAL(18,2) NOT NULL DEFAULT 0, P_11 DECIMAL(18,2) NOT NULL,
    P_11A DECIMAL(18,2) NOT NULL, P_12 VARCHAR(4) NOT NULL, KEY (guid)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  CALL _jpk_podmiot(1, v_podmiot, v_us, v_blad);
  SELECT MAX(w.Symbol) INTO v_symbol FROM @AUTH@.waluty w WHERE w.IDN = p_waluta;
  IF v_blad IS NOT NULL THEN
    SET p_xml = v_blad;
  ELSEIF v_symbol IS NULL OR v_symbol NOT REGEXP '^[A-Z]{3}$' THEN
    SET p_xml = 'Nie ma takiej waluty w słowniku walut.';
  ELSE
    SELECT TRIM(IFNULL(MAX(IF(r.IdKey = 'Pelna_nazwa', r.ValueA, NULL)), '')),
           TRIM(CONCAT_WS(', ', NULLIF(MAX(IF(r.IdKey = 'Ulica', r.ValueA, NULL)), ''),
                          TRIM(CONCAT(IFNULL(MAX(IF(r.IdKey = 'Kod_poczt', r.ValueA, NULL)), ''), ' ',
                                      IFNULL(MAX(IF(r.IdKey = 'Miasto', r.ValueA, NULL)), ''))))),
           REGEXP_REPLACE(IFNULL(MAX(IF(r.IdKey = 'NIP', r.ValueA, NULL)), ''), '[^0-9]', '')
      INTO v_nazwa, v_adres, v_nip
      FROM @AUTH@.IReg r WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND r.Rok = 0;
    INSERT INTO t_faktura (guid, rv_id, KodWaluty, P_1, P_2A, P_3A, P_3B, P_3C, P_3D, P_4A, P_4B, P_5A, P_5B, P_6,
                           P_13_1, P_14_1, P_14_1W, P_13_2, P_14_2, P_14_2W, P_13_3, P_14_3, P_14_3W,
                           P_13_4, P_14_4, P_14_4W, P_13_6, P_13_7, P_15, P_18, P_19, RodzajFaktury,
                           PrzyczynaKorekty, NrFaKorygowanej, OkresFaKorygowanej)
    SELECT o.GUID, o.RV_Id, v_symbol, o.datawystaw, TRIM(o.nrdokfin),
           TRIM(IFNULL(o.KontrNazwa, '')), TRIM(IFNULL(o.KontrAdres, '')), v_nazwa, v_adres, 'PL', v_nip,
           IF(UPPER(IFNULL(o.Kontrnip, '')) REGEXP '^[A-Z]{2}[0-9A-Z]', UPPER(LEFT(TRIM(o.Kontrnip), 2)), ''),
           LEFT(REGEXP_REPLACE(UPPER(IFNULL(o.Kontrnip, '')), '[^0-9A-Z]', ''), 50),
           IF(o.datasprzed IS NOT NULL AND o.datasprzed <> o.datawystaw, o.datasprzed, NULL),
           IFNULL(s.n1, 0), IFNULL(s.v1, 0), IFNULL(s.w1, 0), IFNULL(s.n2, 0), IFNULL(s.v2, 0), IFNULL(s.w2, 0),
           IFNULL(s.n3, 0), IFNULL(s.v3, 0), IFNULL(s.w3, 0), IFNULL(s.n4, 0), IFNULL(s.v4, 0), IFNULL(s.w4, 0),
           IFNULL(s.n6, 0), IFNULL(s.n7, 0), IFNULL(s.brt, 0), IFNULL(s.oo, 0) > 0, IFNULL(s.zw, 0) > 0,
           IF(k.klasa = 1, 'KOREKTA', 'VAT'),
           IF(k.klasa = 1, TRIM(IFNULL(o.korektatytulem, '')), ''),
           IF(k.klasa = 1, TRIM(IFNULL(o.korektanrdokfin, '')), ''),
           IF(k.klasa = 1 AND o.korektadata IS NOT NULL, DATE_FORMAT(o.korektadata, '%Y-%m'), '')
      FROM @AUTH@.opng o
      JOIN @AUTH@._opng_kinds k ON k.rodzaj = o.rodzaj
      LEFT JOIN (SELECT p.GUIDNg AS g,
                        SUM(IF(p.idnvat IN (15, 0), p.wartnetWal, 0)) AS n1, SUM(IF(p.idnvat IN (15, 0), p.vatWal, 0)) AS v1,
                        SUM(IF(p.idnvat IN (15, 0), p.wartvat, 0)) AS w1,
                        SUM(IF(p.idnvat IN (16, 1), p.wartnetWal, 0)) AS n2, SUM(IF(p.idnvat IN (16, 1), p.vatWal, 0)) AS v2,
                        SUM(IF(p.idnvat IN (16, 1), p.wartvat, 0)) AS w2,
                        SUM(IF(p.idnvat = 8, p.wartnetWal, 0)) AS n3, SUM(IF(p.idnvat = 8, p.vatWal, 0)) AS v3,
                        SUM(IF(p.idnvat = 8, p.wartvat, 0)) AS w3,
                        SUM(IF(p.idnvat IN (17, 4), p.wartnetWal, 0)) AS n4, SUM(IF(p.idnvat IN (17, 4), p.vatWal, 0)) AS v4,
                        SUM(IF(p.idnvat IN (17, 4), p.wartvat, 0)) AS w4,
                        SUM(IF(p.idnvat = 2, p.wartnetWal, 0)) AS n6, SUM(IF(p.idnvat = 3, p.wartnetWal, 0)) AS n7,
                        SUM(p.wartbrtWal) AS brt, SUM(p.idnvat = 19) AS oo, SUM(p.idnvat = 3) AS zw
                   FROM @AUTH@.oppo p JOIN @AUTH@.opng h ON h.GUID = p.GUIDNg
                  WHERE p.deleted = 0 AND h.rodzaj IN (1, 3) AND h.datawystaw BETWEEN p_od AND p_do
                  GROUP BY p.GUIDNg) s ON s.g = o.GUID
     WHERE o.rodzaj IN (1, 3) AND o.deleted = 0 AND o.tymczasowa = 0 AND TRIM(o.nrdokfin) NOT IN ('', 'LOCKED')
       AND o.datawystaw BETWEEN p_od AND p_do AND IFNULL(o.waluta, 0) = p_waluta;
    INSERT INTO t_faktura_poz (guid, P_2B, P_7, P_8A, P_8B, P_9A, P_9B, P_11, P_11A, P_12)
    SELECT f.guid, f.P_2A, TRIM(IFNULL(p.towrnazwa, '')), TRIM(IFNULL(p.jednostka, '')), p.ilosc,
           ROUND(IF(p.ilosc = 0, 0, p.wartnetWal / p.ilosc), 2), ROUND(IF(p.ilosc = 0, 0, p.wartbrtWal / p.ilosc), 2),
           p.wartnetWal, p.wartbrtWal,
           CASE p.idnvat WHEN 15 THEN '23' WHEN 0 THEN '22' WHEN 16 THEN '8' WHEN 1 THEN '7' WHEN 8 THEN '5'
             WHEN 17 THEN '4' WHEN 4 THEN '3' WHEN 2 THEN '0' WHEN 3 THEN 'zw' WHEN 5 THEN 'np' WHEN 19 THEN 'oo'
             ELSE '' END
      FROM t_faktura f JOIN @AUTH@.oppo p ON p.GUIDNg = f.guid AND p.deleted = 0
     ORDER BY f.P_1, f.P_2A, p.lp, p.idn;
    SELECT COUNT(*) INTO v_ile FROM t_faktura;
    IF v_ile > 0 AND EXISTS (SELECT 1 FROM t_faktura f WHERE NOT EXISTS (SELECT 1 FROM t_faktura_poz w WHERE w.guid = f.guid)) THEN
      SET p_xml = CONCAT('Faktura ', (SELECT f.P_2A FROM t_faktura f WHERE NOT EXISTS
                                        (SELECT 1 FROM t_faktura_poz w WHERE w.guid = f.guid) ORDER BY f.P_1, f.P_2A LIMIT 1),
                         ' nie ma pozycji: plik JPK_FA nie zostanie utworzony.');
    ELSEIF v_ile = 0 THEN
      SET p_xml = CONCAT(CONVERT('Brak faktur sprzedaży w walucie ' USING cp1250), v_symbol, ' wystawionych od ', DATE_FORMAT(p_od, '%Y-%m-%d'),
                         ' do ', DATE_FORMAT(p_do, '%Y-%m-%d'), ': plik JPK_FA nie zostanie utworzony.');
    ELSE
      -- Joined piece by piece: one CONCAT of many pieces of two character sets
      -- would clash over their collations.
      SET p_xml = '<?xml version="1.0" encoding="UTF-8"?>\r\n';
      SET p_xml = CONCAT(p_xml, '<JPK xmlns="http://jpk.mf.gov.pl/wzor/2022/02/17/02171/" ');
      SET p_xml = CONCAT(p_xml, 'xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/">');
      SET p_xml = CONCAT(p_xml, _jpk_naglowek('JPK_FA', '1-0', 4, p_od, p_do, '', v_us));
      SET p_xml = CONCAT(p_xml, '<Podmiot1>');
      SET p_xml = CONCAT(p_xml, v_podmiot);
      SET p_xml = CONCAT(p_xml, '</Podmiot1>');
      SET p_xml = CONCAT(p_xml, (SELECT GROUP_CONCAT(CONCAT(
           '<Faktura><KodWaluty>', f.KodWaluty, '</KodWaluty><P_1>', DATE_FORMAT(f.P_1, '%Y-%m-%d'), '</P_1>',
           '<P_2A>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(f.P_2A, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(f.P_2A, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_2A><P_3A>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(f.P_3A, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(f.P_3A, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_3A>',
           '<P_3B>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(f.P_3B, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(f.P_3B, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_3B><P_3C>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(f.P_3C, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(f.P_3C, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_3C>',
           '<P_3D>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(f.P_3D, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(f.P_3D, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_3D><P_4A>PL</P_4A><P_4B>', f.P_4B, '</P_4B>',
           IF(f.P_5A <> '' AND f.P_5A REGEXP '^(AT|BE|BG|CY|CZ|DK|EE|FI|FR|DE|EL|HR|HU|IE|IT|LV|LT|LU|MT|NL|PT|RO|SK|SI|ES|SE|XI)$', CONCAT('<P_5A>', f.P_5A, '</P_5A>'), ''),
           IF(NOT (f.P_5B = ''), CONCAT('<P_5B>', f.P_5B, '</P_5B>'), ''),
           IF(NOT (f.P_6 IS NULL), CONCAT('<P_6>', DATE_FORMAT(f.P_6, '%Y-%m-%d'), '</P_6>'), ''),
           IF(NOT (f.P_13_1 = 0 AND f.P_14_1 = 0), CONCAT('<P_13_1>', CAST(ROUND(IFNULL(f.P_13_1, 0), 2) AS DECIMAL(24, 2)), '</P_13_1><P_14_1>',
              CAST(ROUND(IFNULL(f.P_14_1, 0), 2) AS DECIMAL(24, 2)), '</P_14_1>',
              IF(NOT (f.KodWaluty = 'PLN'), CONCAT('<P_14_1W>', CAST(ROUND(IFNULL(f.P_14_1W, 0), 2) AS DECIMAL(24, 2)), '</P_14_1W>'), '')), ''),
           IF(NOT (f.P_13_2 = 0 AND f.P_14_2 = 0), CONCAT('<P_13_2>', CAST(ROUND(IFNULL(f.P_13_2, 0), 2) AS DECIMAL(24, 2)), '</P_13_2><P_14_2>',
              CAST(ROUND(IFNULL(f.P_14_2, 0), 2) AS DECIMAL(24, 2)), '</P_14_2>',
              IF(NOT (f.KodWaluty = 'PLN'), CONCAT('<P_14_2W>', CAST(ROUND(IFNULL(f.P_14_2W, 0), 2) AS DECIMAL(24, 2)), '</P_14_2W>'), '')), ''),
           IF(NOT (f.P_13_3 = 0 AND f.P_14_3 = 0), CONCAT('<P_13_3>', CAST(ROUND(IFNULL(f.P_13_3, 0), 2) AS DECIMAL(24, 2)), '</P_13_3><P_14_3>',
              CAST(ROUND(IFNULL(f.P_14_3, 0), 2) AS DECIMAL(24, 2)), '</P_14_3>',
              IF(NOT (f.KodWaluty = 'PLN'), CONCAT('<P_14_3W>', CAST(ROUND(IFNULL(f.P_14_3W, 0), 2) AS DECIMAL(24, 2)), '</P_14_3W>'), '')), ''),
           IF(NOT (f.P_13_4 = 0 AND f.P_14_4 = 0), CONCAT('<P_13_4>', CAST(ROUND(IFNULL(f.P_13_4, 0), 2) AS DECIMAL(24, 2)), '</P_13_4><P_14_4>',
              CAST(ROUND(IFNULL(f.P_14_4, 0), 2) AS DECIMAL(24, 2)), '</P_14_4>',
              IF(NOT (f.KodWaluty = 'PLN'), CONCAT('<P_14_4W>', CAST(ROUND(IFNULL(f.P_14_4W, 0), 2) AS DECIMAL(24, 2)), '</P_14_4W>'), '')), ''),
           IF(NOT (f.P_13_6 = 0), CONCAT('<P_13_6>', CAST(ROUND(IFNULL(f.P_13_6, 0), 2) AS DECIMAL(24, 2)), '</P_13_6>'), ''),
           IF(NOT (f.P_13_7 = 0), CONCAT('<P_13_7>', CAST(ROUND(IFNULL(f.P_13_7, 0), 2) AS DECIMAL(24, 2)), '</P_13_7>'), ''),
           '<P_15>', CAST(ROUND(IFNULL(f.P_15, 0), 2) AS DECIMAL(24, 2)), '</P_15><P_16>false</P_16><P_17>false</P_17>',
           '<P_18>', IF(f.P_18, 'true', 'false'), '</P_18><P_18A>false</P_18A>',
           '<P_19>', IF(f.P_19, 'true', 'false'), '</P_19>',
           IF(f.P_19, CONVERT('<P_19A>Ustawa z dnia 11 marca 2004 r. o podatku od towarów i usług</P_19A>' USING cp1250), ''),
           '<P_20>false</P_20><P_21>false</P_21><P_22>false</P_22><P_23>false</P_23>',
           '<P_106E_2>false</P_106E_2><P_106E_3>false</P_106E_3><RodzajFaktury>', f.RodzajFaktury, '</RodzajFaktury>',
           IF(f.RodzajFaktury = 'KOREKTA', CONCAT(
              IF(NOT (f.PrzyczynaKorekty = ''), CONCAT('<PrzyczynaKorekty>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(f.PrzyczynaKorekty, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(f.PrzyczynaKorekty, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                                                     '</PrzyczynaKorekty>'), ''),
              '<NrFaKorygowanej>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(f.NrFaKorygowanej, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(f.NrFaKorygowanej, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</NrFaKorygowanej>',
              IF(NOT (f.OkresFaKorygowanej = ''), CONCAT('<OkresFaKorygowanej>', f.OkresFaKorygowanej,
                                                       '</OkresFaKorygowanej>'), '')), ''),
           '</Faktura>') ORDER BY f.P_1, f.P_2A, f.guid SEPARATOR '\r\n') FROM t_faktura f));
      SET p_xml = CONCAT(p_xml, '<FakturaCtrl><LiczbaFaktur>');
      SET p_xml = CONCAT(p_xml, v_ile);
      SET p_xml = CONCAT(p_xml, '</LiczbaFaktur><WartoscFaktur>');
      SET p_xml = CONCAT(p_xml, (SELECT CAST(ROUND(IFNULL(SUM(f.P_15), 0), 2) AS DECIMAL(24, 2)) FROM t_faktura f));
      SET p_xml = CONCAT(p_xml, '</WartoscFaktur></FakturaCtrl>');
      SET p_xml = CONCAT(p_xml, (SELECT GROUP_CONCAT(CONCAT(
           '<FakturaWiersz><P_2B>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(w.P_2B, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(w.P_2B, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_2B><P_7>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(w.P_7, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(w.P_7, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_7>',
           IF(NOT (w.P_8A = ''), CONCAT('<P_8A>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(w.P_8A, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(w.P_8A, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</P_8A>'), ''),
           '<P_8B>', CAST(ROUND(IFNULL(w.P_8B, 0), 6) AS DECIMAL(24, 6)), '</P_8B><P_9A>', CAST(ROUND(IFNULL(w.P_9A, 0), 2) AS DECIMAL(24, 2)), '</P_9A>',
           '<P_11>', CAST(ROUND(IFNULL(w.P_11, 0), 2) AS DECIMAL(24, 2)), '</P_11>',
           IF(NOT (w.P_12 = ''), CONCAT('<P_12>', w.P_12, '</P_12>'), ''), '</FakturaWiersz>')
           ORDER BY w.idn SEPARATOR '\r\n') FROM t_faktura_poz w));
      SET p_xml = CONCAT(p_xml, '<FakturaWierszCtrl><LiczbaWierszyFaktur>');
      SET p_xml = CONCAT(p_xml, (SELECT COUNT(*) FROM t_faktura_poz));
      SET p_xml = CONCAT(p_xml, '</LiczbaWierszyFaktur><WartoscWierszyFaktur>');
      SET p_xml = CONCAT(p_xml, (SELECT CAST(ROUND(IFNULL(IFNULL(SUM(w.P_11), 0), 0), 2) AS DECIMAL(24, 2)) FROM t_faktura_poz w));
      SET p_xml = CONCAT(p_xml, '</WartoscWierszyFaktur></FakturaWierszCtrl></JPK>');
    END IF;
  END IF;
END
