CREATE OR REPLACE PROCEDURE _jpk_mag(IN p_od DATE, IN p_do DATE, IN p_magazyny VARCHAR(255), OUT p_xml LONGTEXT CHARSET utf8mb4)
  READS SQL DATA SQL SECURITY DEFINER
  -- The warehouse control file JPK_MAG (1) of the warehouse documents dated
  -- in the period: the session's temporary tables t_dok (one row per
  -- document) and t_dok_poz (one per position) made anew for the warehouses
  -- of p_magazyny (numbers of Magazyny joined by commas), and the file's
  -- text for the first of them (a file is one warehouse's). Receipts PZ and
  -- PW with their corrections go to the PZ section, issues WZ and RW with
  -- theirs to WZ and RW, transfers MM to MM; values are the stock values of
  -- the positions. Only stored documents count (not deleted, not a draft
  -- nor a number's placeholder). p_xml is a message, not XML, when the file
  -- cannot be made.
BEGIN
  DECLARE v_podmiot MEDIUMTEXT CHARSET utf8mb4;
  DECLARE v_us VARCHAR(4);
  DECLARE v_blad TEXT;
  DECLARE v_mag INT DEFAULT NULL;
  DECLARE v_magnazwa TEXT CHARSET utf8mb4 DEFAULT NULL;
  DECLARE v_sekcje LONGTEXT CHARSET utf8mb4 DEFAULT '';
  DECLARE v_rodzaj VARCHAR(2) CHARSET utf8mb4;
  DECLARE i INT DEFAULT 1;
  DROP TEMPORARY TABLE IF EXISTS t_dok;
  DROP TEMPORARY TABLE IF EXISTS t_dok_poz;
  CREATE TEMPORARY TABLE t_dok (
    guid VARCHAR(38) NOT NULL PRIMARY KEY, idnoperfin VARCHAR(38) NOT NULL DEFAULT '', magazyn INT NOT NULL,
    rodzajdok VARCHAR(2) NOT NULL, Numerdok VARCHAR(256) NOT NULL, Datadok DATE NOT NULL,
    Wartosc DECIMAL(18,2) NOT NULL DEFAULT 0, DataOtrzymania DATE NOT NULL, Dostawca VARCHAR(256) NOT NULL,
    NumerFa VARCHAR(256) NOT NULL DEFAULT '', DataFa DATE NULL, Skad VARCHAR(256) NOT NULL DEFAULT '',
    Dokad VARCHAR(256) NOT NULL DEFAULT ''
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  CREATE TEMPORARY TABLE t_dok_poz (
    idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY, guid VARCHAR(38) NOT NULL, KodTowaru VARCHAR(256) NOT NULL,
    NazwaTowaru VARCHAR(256) NOT NULL, JednostkaMiary VARCHAR(256) NOT NULL, IloscPrzyjeta DECIMAL(22,6) NOT NULL,
    CenaJedn DECIMAL(18,2) NOT NULL, WartoscPozycji DECIMAL(18,2) NOT NULL, KEY (guid)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  IF IFNULL(p_magazyny, '') NOT REGEXP '^[0-9]+(,[0-9]+)*$' THEN
    SET p_xml = 'Nie wskazano magazynu.';
  ELSE
    SET v_mag = CAST(SUBSTRING_INDEX(p_magazyny, ',', 1) AS UNSIGNED);
    SELECT CONCAT(TRIM(m.symbol), ' ', TRIM(m.Opis)) INTO v_magnazwa FROM @AUTH@.Magazyny m WHERE m.IdnMagazynu = v_mag;
    CALL _jpk_podmiot(0, v_podmiot, v_us, v_blad);
    IF v_magnazwa IS NULL THEN
      SET p_xml = CONCAT('Nie ma magazynu o numerze ', v_mag, '.');
    ELSEIF v_blad IS NOT NULL THEN
      SET p_xml = v_blad;
    ELSE
      INSERT INTO t_dok (guid, idnoperfin, magazyn, rodzajdok, Numerdok, Datadok, DataOtrzymania, Dostawca, Skad, Dokad)
      SELECT o.GUID, IFNULL(o.korektaGUID, ''), o.idnmagazyn,
             CASE WHEN o.rodzaj IN (12, 17, 13, 15) THEN 'PZ' WHEN o.rodzaj IN (10, 16) THEN 'WZ'
                  WHEN o.rodzaj IN (11, 14) THEN 'RW' ELSE 'MM' END,
             TRIM(IF(TRIM(IFNULL(o.nrdokmag, '')) <> '', o.nrdokmag, o.nrdokfin)), o.datawystaw,
             IFNULL(o.datawplywu, o.datawystaw),
             IF(o.rodzaj IN (13, 15), CONVERT('Produkcja własna' USING cp1250), TRIM(IFNULL(o.KontrNazwa, ''))),
             IFNULL((SELECT CONCAT(TRIM(m.symbol), ' ', TRIM(m.Opis)) FROM @AUTH@.Magazyny m
                      WHERE m.IdnMagazynu = IF(o.zmagazynu > 0, o.zmagazynu, o.idnmagazyn)), ''),
             IFNULL((SELECT CONCAT(TRIM(m.symbol), ' ', TRIM(m.Opis)) FROM @AUTH@.Magazyny m
                      WHERE m.IdnMagazynu = o.domagazynu), '')
        FROM @AUTH@.opng o
       WHERE o.rodzaj IN (9, 10, 11, 12, 13, 14, 15, 16, 17) AND o.deleted = 0 AND o.tymczasowa = 0
         AND TRIM(IF(TRIM(IFNULL(o.nrdokmag, '')) <> '', o.nrdokmag, o.nrdokfin)) NOT IN ('', 'LOCKED')
         AND o.datawystaw BETWEEN p_od AND p_do AND FIND_IN_SET(o.idnmagazyn, p_magazyny) > 0;
      INSERT INTO t_dok_poz (guid, KodTowaru, NazwaTowaru, JednostkaMiary, IloscPrzyjeta, CenaJedn, WartoscPozycji)
      SELECT d.guid, TRIM(IFNULL(p.towrsymb, '')), TRIM(IFNULL(p.towrnazwa, '')), TRIM(IFNULL(p.jednostka, '')),
             p.ilosc, ROUND(IF(p.ilosc = 0, p.cenamag, p.wartmag / p.ilosc), 2), ROUND(p.wartmag, 2)
        FROM t_dok d JOIN @AUTH@.oppo p ON p.GUIDNg = d.guid AND p.deleted = 0
       ORDER BY d.magazyn, d.rodzajdok, d.Numerdok, p.lp, p.idn;
      UPDATE t_dok d SET d.Wartosc = (SELECT IFNULL(SUM(w.WartoscPozycji), 0) FROM t_dok_poz w WHERE w.guid = d.guid);
      -- A document without positions has nothing the file can say of it.
      DELETE d FROM t_dok d WHERE NOT EXISTS (SELECT 1 FROM t_dok_poz w WHERE w.guid = d.guid);
      WHILE i <= 4 DO
        SET v_rodzaj = ELT(i, 'PZ', 'WZ', 'RW', 'MM');
        IF EXISTS (SELECT 1 FROM t_dok d WHERE d.magazyn = v_mag AND d.rodzajdok = v_rodzaj) THEN
          SET v_sekcje = CONCAT(v_sekcje, '<', v_rodzaj, '>',
            (SELECT GROUP_CONCAT(CONCAT('<', v_rodzaj, 'Wartosc><Numer', v_rodzaj, '>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.Numerdok, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.Numerdok, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                    '</Numer', v_rodzaj, '><Data', v_rodzaj, '>', DATE_FORMAT(d.Datadok, '%Y-%m-%d'), '</Data', v_rodzaj,
                    '><Wartosc', v_rodzaj, '>', CAST(ROUND(IFNULL(d.Wartosc, 0), 2) AS DECIMAL(24, 2)), '</Wartosc', v_rodzaj, '>',
                    IF(v_rodzaj = 'PZ', CONCAT('<DataOtrzymaniaPZ>', DATE_FORMAT(d.DataOtrzymania, '%Y-%m-%d'),
                                            '</DataOtrzymaniaPZ><Dostawca>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.Dostawca, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.Dostawca, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</Dostawca>'), ''),
                    IF(v_rodzaj = 'WZ', CONCAT('<DataWydaniaWZ>', DATE_FORMAT(d.DataOtrzymania, '%Y-%m-%d'),
                                            '</DataWydaniaWZ><OdbiorcaWZ>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.Dostawca, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.Dostawca, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</OdbiorcaWZ>'), ''),
                    IF(v_rodzaj IN ('RW', 'MM'), CONCAT('<DataWydania', v_rodzaj, '>', DATE_FORMAT(d.DataOtrzymania, '%Y-%m-%d'),
                                  '</DataWydania', v_rodzaj, '>',
                                  IF(NOT (d.Skad = ''), CONCAT('<Skad', v_rodzaj, '>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.Skad, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.Skad, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</Skad', v_rodzaj, '>'), ''),
                                  IF(NOT (d.Dokad = ''), CONCAT('<Dokad', v_rodzaj, '>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.Dokad, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.Dokad, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</Dokad', v_rodzaj, '>'), '')), ''), '</', v_rodzaj, 'Wartosc>') ORDER BY d.Numerdok, d.guid SEPARATOR '\r\n')
               FROM t_dok d WHERE d.magazyn = v_mag AND d.rodzajdok = v_rodzaj),
            (SELECT GROUP_CONCAT(CONCAT('<', v_rodzaj, 'Wiersz><Numer2', v_rodzaj, '>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.Numerdok, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.Numerdok, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                    '</Numer2', v_rodzaj, '>',
                    IF(NOT (w.KodTowaru = ''), CONCAT('<KodTowaru', v_rodzaj, '>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(w.KodTowaru, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(w.KodTowaru, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</KodTowaru', v_rodzaj, '>'), ''),
                    '<NazwaTowaru', v_rodzaj, '>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(w.NazwaTowaru, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(w.NazwaTowaru, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</NazwaTowaru', v_rodzaj, '>',
                    IF(v_rodzaj = 'PZ', '<IloscPrzyjetaPZ>', CONCAT('<IloscWydana', v_rodzaj, '>')), CAST(ROUND(IFNULL(w.IloscPrzyjeta, 0), 6) AS DECIMAL(24, 6)),
                    IF(v_rodzaj = 'PZ', '</IloscPrzyjetaPZ>', CONCAT('</IloscWydana', v_rodzaj, '>')),
                    '<JednostkaMiary', v_rodzaj, '>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(w.JednostkaMiary, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(w.JednostkaMiary, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</JednostkaMiary', v_rodzaj, '>',
                    '<CenaJedn', v_rodzaj, '>', CAST(ROUND(IFNULL(w.CenaJedn, 0), 2) AS DECIMAL(24, 2)), '</CenaJedn', v_rodzaj, '>',
                    '<WartoscPozycji', v_rodzaj, '>', CAST(ROUND(IFNULL(w.WartoscPozycji, 0), 2) AS DECIMAL(24, 2)), '</WartoscPozycji', v_rodzaj, '>',
                    '</', v_rodzaj, 'Wiersz>') ORDER BY d.Numerdok, d.guid, w.idn SEPARATOR '\r\n')
               FROM t_dok d JOIN t_dok_poz w ON w.guid = d.guid WHERE d.magazyn = v_mag AND d.rodzajdok = v_rodzaj),
            (SELECT CONCAT('<', v_rodzaj, 'Ctrl><Liczba', v_rodzaj, '>', COUNT(*), '</Liczba', v_rodzaj, '><Suma', v_rodzaj,
                           '>', CAST(ROUND(IFNULL(SUM(d.Wartosc), 0), 2) AS DECIMAL(24, 2)), '</Suma', v_rodzaj, '></', v_rodzaj, 'Ctrl>')
               FROM t_dok d WHERE d.magazyn = v_mag AND d.rodzajdok = v_rodzaj),
            '</', v_rodzaj, '>\r\n');
        END IF;
        SET i = i + 1;
      END WHILE;
      -- Joined piece by piece: one CONCAT of many pieces of two character sets
      -- would clash over their collations.
      SET p_xml = '<?xml version="1.0" encoding="UTF-8"?>\r\n';
      SET p_xml = CONCAT(p_xml, '<JPK xmlns="http://jpk.mf.gov.pl/wzor/2016/03/09/03093/" ');
      SET p_xml = CONCAT(p_xml, 'xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/">');
      SET p_xml = CONCAT(p_xml, _jpk_naglowek('JPK_MAG', '1-0', 1, p_od, p_do, 'PLN', v_us));
      SET p_xml = CONCAT(p_xml, '<Podmiot1>');
      SET p_xml = CONCAT(p_xml, v_podmiot);
      SET p_xml = CONCAT(p_xml, '</Podmiot1><Magazyn>');
      SET p_xml = CONCAT(p_xml, REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(v_magnazwa, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(v_magnazwa, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'));
      SET p_xml = CONCAT(p_xml, '</Magazyn>\r\n');
      SET p_xml = CONCAT(p_xml, v_sekcje);
      SET p_xml = CONCAT(p_xml, '</JPK>');
    END IF;
  END IF;
END
