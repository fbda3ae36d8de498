CREATE OR REPLACE PROCEDURE _jpk_kr(IN p_od DATE, IN p_do DATE, OUT p_xml LONGTEXT CHARSET utf8mb4)
  READS SQL DATA SQL SECURITY DEFINER
  -- The books' control file JPK_KR (1) of the period, which lies in one
  -- fiscal year: the session's temporary tables t_zois (turnovers and
  -- balances of every analytic account of the year's chart that has an
  -- opening balance or a turnover), t_dziennik (one row per posting with a
  -- line in the period) and t_kontozapis (one row per posted line of the
  -- period, its side's account and amount) made anew, and the file's text.
  -- Only posted lines count (status 1 and 2); a line's date is its
  -- operation date, else its document's. Opening-balance lines (BO, SBO)
  -- make the opening balance, the others the turnovers; cumulative
  -- turnovers run from the year's start to the period's end. p_xml is a
  -- message, not XML, when the file cannot be made.
BEGIN
  DECLARE v_podmiot MEDIUMTEXT CHARSET utf8mb4;
  DECLARE v_us VARCHAR(4);
  DECLARE v_blad TEXT;
  DECLARE v_rok INT DEFAULT NULL;
  DECLARE v_bo DATE;
  DROP TEMPORARY TABLE IF EXISTS t_zois;
  DROP TEMPORARY TABLE IF EXISTS t_dziennik;
  DROP TEMPORARY TABLE IF EXISTS t_kontozapis;
  CREATE TEMPORARY TABLE t_zois (
    guid VARCHAR(38) NOT NULL PRIMARY KEY, KodKonta VARCHAR(256) NOT NULL, OpisKonta VARCHAR(256) NOT NULL,
    TypKonta VARCHAR(256) NOT NULL, KodZespolu VARCHAR(256) NOT NULL, OpisZespolu VARCHAR(256) NOT NULL,
    KodKategorii VARCHAR(256) NOT NULL, OpisKategorii VARCHAR(256) NOT NULL, KodPodkategorii VARCHAR(256) NOT NULL,
    OpisPodkategorii VARCHAR(256) NOT NULL,
    BilansOtwarciaWinien DECIMAL(18,2) NOT NULL DEFAULT 0, BilansOtwarciaMa DECIMAL(18,2) NOT NULL DEFAULT 0,
    ObrotyWinien DECIMAL(18,2) NOT NULL DEFAULT 0, ObrotyMa DECIMAL(18,2) NOT NULL DEFAULT 0,
    ObrotyWinienNarast DECIMAL(18,2) NOT NULL DEFAULT 0, ObrotyMaNarast DECIMAL(18,2) NOT NULL DEFAULT 0,
    SaldoWinien DECIMAL(18,2) NOT NULL DEFAULT 0, SaldoMa DECIMAL(18,2) NOT NULL DEFAULT 0, KEY (KodKonta)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  CREATE TEMPORARY TABLE t_dziennik (
    guid VARCHAR(38) NOT NULL PRIMARY KEY, LpZapisuDziennika INT NOT NULL, NrZapisuDziennika VARCHAR(256) NOT NULL,
    OpisDziennika VARCHAR(256) NOT NULL, NrDowoduKsiegowego VARCHAR(256) NOT NULL, RodzajDowodu VARCHAR(256) NOT NULL,
    DataOperacji DATE NOT NULL, DataDowodu DATE NOT NULL, DataKsiegowania DATE NOT NULL,
    KodOperatora VARCHAR(256) NOT NULL, OpisOperacji VARCHAR(256) NOT NULL, DziennikKwotaOperacji DECIMAL(18,2) NOT NULL,
    KEY (LpZapisuDziennika)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  CREATE TEMPORARY TABLE t_kontozapis (
    guid VARCHAR(38) NOT NULL PRIMARY KEY, LpZapisu INT NOT NULL, NrZapisu VARCHAR(256) NOT NULL,
    KodKontaWinien VARCHAR(256) NOT NULL, KwotaWinien DECIMAL(18,2) NOT NULL,
    KwotaWinienWaluta DECIMAL(18,2) NULL, KodWalutyWinien VARCHAR(3) NULL, OpisZapisuWinien VARCHAR(256) NOT NULL,
    KodKontaMa VARCHAR(256) NOT NULL, KwotaMa DECIMAL(18,2) NOT NULL, KwotaMaWaluta DECIMAL(18,2) NULL,
    KodWalutyMa VARCHAR(3) NULL, OpisZapisuMa VARCHAR(256) NOT NULL, KEY (LpZapisu)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  SELECT MAX(l.idn), MAX(l.databo) INTO v_rok, v_bo FROM @AUTH@.lata_obrachunkowe l
   WHERE p_od BETWEEN l.databo AND l.databz AND p_do BETWEEN l.databo AND l.databz;
  CALL _jpk_podmiot(0, v_podmiot, v_us, v_blad);
  IF v_rok IS NULL THEN
    SET p_xml = CONCAT('Okres od ', DATE_FORMAT(p_od, '%Y-%m-%d'), ' do ', DATE_FORMAT(p_do, '%Y-%m-%d'),
                       ' nie mieści się w jednym roku obrachunkowym.');
  ELSEIF v_blad IS NOT NULL THEN
    SET p_xml = v_blad;
  ELSE
    -- The period's posted lines, numbered in journal order.
    INSERT INTO t_kontozapis (guid, LpZapisu, NrZapisu, KodKontaWinien, KwotaWinien, KwotaWinienWaluta, KodWalutyWinien,
                              OpisZapisuWinien, KodKontaMa, KwotaMa, KwotaMaWaluta, KodWalutyMa, OpisZapisuMa)
    SELECT x.GUID, x.lp, x.nr,
           IF(x.stronaWN = 1, x.konto, '-'), IF(x.stronaWN = 1, x.kwota, 0),
           IF(x.stronaWN = 1 AND x.waluta <> '', ROUND(x.kwota / NULLIF(x.kurs_waluty, 0), 2), NULL),
           IF(x.stronaWN = 1 AND x.waluta <> '', x.waluta, NULL), IF(x.stronaWN = 1, x.opis, ''),
           IF(x.stronaWN = 1, '-', x.konto), IF(x.stronaWN = 1, 0, x.kwota),
           IF(x.stronaWN = 0 AND x.waluta <> '', ROUND(x.kwota / NULLIF(x.kurs_waluty, 0), 2), NULL),
           IF(x.stronaWN = 0 AND x.waluta <> '', x.waluta, NULL), IF(x.stronaWN = 0, x.opis, '')
      FROM (SELECT z.GUID, z.stronaWN, z.kwota,
                   ROW_NUMBER() OVER (ORDER BY IFNULL(z.data_oper, z.data_dowodu), z.nr_dekretu, z.idnoper, z.nr_pozycji,
                                               z.lp, z.idn) AS lp, z.kurs_waluty, TRIM(z.opis) AS opis,
                   IFNULL(NULLIF(TRIM(k.symbol_fmt), ''), TRIM(z.konto)) AS konto,
                   IF(z.nr_dekretu > 0, CONCAT(z.rok, '/', z.nr_dekretu), z.idnoper) AS nr,
                   IF(z.idnwaluty > 0, IFNULL((SELECT w.Symbol FROM @AUTH@.waluty w WHERE w.IDN = z.idnwaluty), ''), '') AS waluta
              FROM @AUTH@.zapisy z
              LEFT JOIN @AUTH@.plankont k ON k.Rok = z.rok AND k.symbol = z.konto
             WHERE z.rok = v_rok AND z.status IN (1, 2) AND z.pozabilans = 0
               AND IFNULL(z.data_oper, z.data_dowodu) BETWEEN p_od AND p_do) x;
    INSERT INTO t_dziennik (guid, LpZapisuDziennika, NrZapisuDziennika, OpisDziennika, NrDowoduKsiegowego, RodzajDowodu,
                            DataOperacji, DataDowodu, DataKsiegowania, KodOperatora, OpisOperacji, DziennikKwotaOperacji)
    SELECT y.idnoper, ROW_NUMBER() OVER (ORDER BY y.d_oper, y.nr_dekretu, y.idnoper), y.nr, y.opis, y.dowod, y.rodzaj, y.d_oper, y.d_dow, y.d_ks, y.uid, y.opis, y.kwota
      FROM (SELECT z.idnoper, MIN(IF(z.nr_dekretu > 0, CONCAT(z.rok, '/', z.nr_dekretu), z.idnoper)) AS nr,
                   IFNULL(NULLIF(TRIM(MIN(NULLIF(TRIM(z.opis), ''))), ''), 'Dekret') AS opis,
                   MIN(TRIM(z.numer_dok)) AS dowod, MIN(TRIM(z.RodzajDowodu)) AS rodzaj,
                   MIN(IFNULL(z.data_oper, z.data_dowodu)) AS d_oper, MIN(IFNULL(z.data_dowodu, z.data_oper)) AS d_dow,
                   MIN(IFNULL(DATE(z.data_ksiegowania), IFNULL(z.data_oper, z.data_dowodu))) AS d_ks,
                   MIN(TRIM(z.uid)) AS uid, SUM(IF(z.stronaWN = 1, z.kwota, 0)) AS kwota, MIN(z.nr_dekretu) AS nr_dekretu
              FROM @AUTH@.zapisy z
             WHERE z.rok = v_rok AND z.status IN (1, 2) AND z.pozabilans = 0
               AND IFNULL(z.data_oper, z.data_dowodu) BETWEEN p_od AND p_do
             GROUP BY z.idnoper) y;
    INSERT INTO t_zois (guid, KodKonta, OpisKonta, TypKonta, KodZespolu, OpisZespolu, KodKategorii, OpisKategorii,
                        KodPodkategorii, OpisPodkategorii, BilansOtwarciaWinien, BilansOtwarciaMa, ObrotyWinien, ObrotyMa,
                        ObrotyWinienNarast, ObrotyMaNarast)
    SELECT k.guid, TRIM(k.symbol_fmt), TRIM(k.nazwa), IF(k.pozabilans = 1, 'pozabilansowe', 'bilansowe'),
           SUBSTRING_INDEX(SUBSTRING_INDEX(k.symbol, '|', 2), '|', -1),
           IFNULL((SELECT g.nazwa FROM @AUTH@.plankont g WHERE g.Rok = k.Rok
                    AND g.symbol = SUBSTRING_INDEX(k.symbol, '|', 2)), ''),
           IFNULL((SELECT g.symbol_fmt FROM @AUTH@.plankont g WHERE g.Rok = k.Rok
                    AND g.symbol = SUBSTRING_INDEX(k.symbol, '|', 3)), TRIM(k.symbol_fmt)),
           IFNULL((SELECT g.nazwa FROM @AUTH@.plankont g WHERE g.Rok = k.Rok
                    AND g.symbol = SUBSTRING_INDEX(k.symbol, '|', 3)), TRIM(k.nazwa)),
           IF(k.Poziom > 3, TRIM(k.symbol_fmt), ''), IF(k.Poziom > 3, TRIM(k.nazwa), ''),
           s.bo_wn, s.bo_ma, s.ob_wn, s.ob_ma, s.nar_wn, s.nar_ma
      FROM @AUTH@.plankont k
      JOIN (SELECT z.konto,
                   SUM(IF(z.rodzaj_fk IN (1, 2) AND z.stronaWN = 1, z.kwota, 0)) AS bo_wn,
                   SUM(IF(z.rodzaj_fk IN (1, 2) AND z.stronaWN = 0, z.kwota, 0)) AS bo_ma,
                   SUM(IF(z.rodzaj_fk NOT IN (1, 2) AND z.stronaWN = 1
                          AND IFNULL(z.data_oper, z.data_dowodu) BETWEEN p_od AND p_do, z.kwota, 0)) AS ob_wn,
                   SUM(IF(z.rodzaj_fk NOT IN (1, 2) AND z.stronaWN = 0
                          AND IFNULL(z.data_oper, z.data_dowodu) BETWEEN p_od AND p_do, z.kwota, 0)) AS ob_ma,
                   SUM(IF(z.rodzaj_fk NOT IN (1, 2) AND z.stronaWN = 1, z.kwota, 0)) AS nar_wn,
                   SUM(IF(z.rodzaj_fk NOT IN (1, 2) AND z.stronaWN = 0, z.kwota, 0)) AS nar_ma
              FROM @AUTH@.zapisy z
             WHERE z.rok = v_rok AND z.status IN (1, 2) AND z.pozabilans = 0
               AND IFNULL(z.data_oper, z.data_dowodu) <= p_do
             GROUP BY z.konto) s ON s.konto = k.symbol
     WHERE k.Rok = v_rok AND k.pozabilans = 0;
    UPDATE t_zois SET SaldoWinien = GREATEST(0, BilansOtwarciaWinien - BilansOtwarciaMa + ObrotyWinienNarast - ObrotyMaNarast),
                      SaldoMa = GREATEST(0, BilansOtwarciaMa - BilansOtwarciaWinien + ObrotyMaNarast - ObrotyWinienNarast);
    IF NOT EXISTS (SELECT 1 FROM t_dziennik) OR NOT EXISTS (SELECT 1 FROM t_zois) THEN
      SET p_xml = CONCAT('Brak zatwierdzonych zapisów księgowych od ', DATE_FORMAT(p_od, '%Y-%m-%d'), ' do ',
                         DATE_FORMAT(p_do, '%Y-%m-%d'), ': plik JPK_KR nie zostanie utworzony.');
    ELSE
      -- Joined piece by piece: one CONCAT of many pieces of two character sets
      -- would clash over their collations.
      SET p_xml = '<?xml version="1.0" encoding="UTF-8"?>\r\n';
      SET p_xml = CONCAT(p_xml, '<JPK xmlns="http://jpk.mf.gov.pl/wzor/2016/03/09/03091/" ');
      SET p_xml = CONCAT(p_xml, 'xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/">');
      SET p_xml = CONCAT(p_xml, _jpk_naglowek('JPK_KR', '1-0', 1, p_od, p_do, 'PLN', v_us));
      SET p_xml = CONCAT(p_xml, '<Podmiot1>');
      SET p_xml = CONCAT(p_xml, v_podmiot);
      SET p_xml = CONCAT(p_xml, '</Podmiot1>\r\n');
      SET p_xml = CONCAT(p_xml, (SELECT GROUP_CONCAT(CONCAT('<ZOiS typ="G"><KodKonta>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.KodKonta, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.KodKonta, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</KodKonta><OpisKonta>',
                REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.OpisKonta, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.OpisKonta, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</OpisKonta><TypKonta>', t.TypKonta, '</TypKonta><KodZespolu>',
                REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.KodZespolu, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.KodZespolu, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</KodZespolu><OpisZespolu>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.OpisZespolu, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.OpisZespolu, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                '</OpisZespolu><KodKategorii>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.KodKategorii, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.KodKategorii, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</KodKategorii><OpisKategorii>',
                REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.OpisKategorii, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.OpisKategorii, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</OpisKategorii>',
                IF(NOT (t.KodPodkategorii = ''), CONCAT('<KodPodkategorii>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.KodPodkategorii, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.KodPodkategorii, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                   '</KodPodkategorii><OpisPodkategorii>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(t.OpisPodkategorii, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(t.OpisPodkategorii, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</OpisPodkategorii>'), ''),
                '<BilansOtwarciaWinien>', CAST(ROUND(IFNULL(t.BilansOtwarciaWinien, 0), 2) AS DECIMAL(24, 2)), '</BilansOtwarciaWinien>',
                '<BilansOtwarciaMa>', CAST(ROUND(IFNULL(t.BilansOtwarciaMa, 0), 2) AS DECIMAL(24, 2)), '</BilansOtwarciaMa>',
                '<ObrotyWinien>', CAST(ROUND(IFNULL(t.ObrotyWinien, 0), 2) AS DECIMAL(24, 2)), '</ObrotyWinien><ObrotyMa>', CAST(ROUND(IFNULL(t.ObrotyMa, 0), 2) AS DECIMAL(24, 2)),
                '</ObrotyMa><ObrotyWinienNarast>', CAST(ROUND(IFNULL(t.ObrotyWinienNarast, 0), 2) AS DECIMAL(24, 2)), '</ObrotyWinienNarast>',
                '<ObrotyMaNarast>', CAST(ROUND(IFNULL(t.ObrotyMaNarast, 0), 2) AS DECIMAL(24, 2)), '</ObrotyMaNarast><SaldoWinien>',
                CAST(ROUND(IFNULL(t.SaldoWinien, 0), 2) AS DECIMAL(24, 2)), '</SaldoWinien><SaldoMa>', CAST(ROUND(IFNULL(t.SaldoMa, 0), 2) AS DECIMAL(24, 2)), '</SaldoMa></ZOiS>')
                ORDER BY t.KodKonta SEPARATOR '\r\n') FROM t_zois t));
      SET p_xml = CONCAT(p_xml, '\r\n');
      SET p_xml = CONCAT(p_xml, (SELECT GROUP_CONCAT(CONCAT('<Dziennik typ="G"><LpZapisuDziennika>', d.LpZapisuDziennika,
                '</LpZapisuDziennika><NrZapisuDziennika>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.NrZapisuDziennika, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.NrZapisuDziennika, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                '</NrZapisuDziennika><OpisDziennika>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.OpisDziennika, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.OpisDziennika, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</OpisDziennika>',
                '<NrDowoduKsiegowego>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.NrDowoduKsiegowego, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.NrDowoduKsiegowego, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</NrDowoduKsiegowego><RodzajDowodu>',
                REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.RodzajDowodu, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.RodzajDowodu, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</RodzajDowodu><DataOperacji>', DATE_FORMAT(d.DataOperacji, '%Y-%m-%d'),
                '</DataOperacji><DataDowodu>', DATE_FORMAT(d.DataDowodu, '%Y-%m-%d'), '</DataDowodu><DataKsiegowania>',
                DATE_FORMAT(d.DataKsiegowania, '%Y-%m-%d'), '</DataKsiegowania><KodOperatora>',
                REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.KodOperatora, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.KodOperatora, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</KodOperatora><OpisOperacji>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.OpisOperacji, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.OpisOperacji, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                '</OpisOperacji><DziennikKwotaOperacji>', CAST(ROUND(IFNULL(d.DziennikKwotaOperacji, 0), 2) AS DECIMAL(24, 2)),
                '</DziennikKwotaOperacji></Dziennik>') ORDER BY d.LpZapisuDziennika SEPARATOR '\r\n') FROM t_dziennik d));
      SET p_xml = CONCAT(p_xml, '\r\n<DziennikCtrl><LiczbaWierszyDziennika>');
      SET p_xml = CONCAT(p_xml, (SELECT COUNT(*) FROM t_dziennik));
      SET p_xml = CONCAT(p_xml, '</LiczbaWierszyDziennika><SumaKwotOperacji>');
      SET p_xml = CONCAT(p_xml, (SELECT CAST(ROUND(IFNULL(SUM(d.DziennikKwotaOperacji), 0), 2) AS DECIMAL(24, 2)) FROM t_dziennik d));
      SET p_xml = CONCAT(p_xml, '</SumaKwotOperacji></DziennikCtrl>\r\n');
      SET p_xml = CONCAT(p_xml, (SELECT GROUP_CONCAT(CONCAT('<KontoZapis typ="G"><LpZapisu>', c.LpZapisu, '</LpZapisu><NrZapisu>',
                REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(c.NrZapisu, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(c.NrZapisu, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</NrZapisu><KodKontaWinien>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(c.KodKontaWinien, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(c.KodKontaWinien, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                '</KodKontaWinien><KwotaWinien>', CAST(ROUND(IFNULL(c.KwotaWinien, 0), 2) AS DECIMAL(24, 2)), '</KwotaWinien>',
                IF(NOT (c.KodWalutyWinien IS NULL), CONCAT('<KwotaWinienWaluta>', CAST(ROUND(IFNULL(c.KwotaWinienWaluta, 0), 2) AS DECIMAL(24, 2)),
                   '</KwotaWinienWaluta><KodWalutyWinien>', c.KodWalutyWinien, '</KodWalutyWinien>'), ''),
                IF(NOT (c.OpisZapisuWinien = ''), CONCAT('<OpisZapisuWinien>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(c.OpisZapisuWinien, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(c.OpisZapisuWinien, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                   '</OpisZapisuWinien>'), ''),
                '<KodKontaMa>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(c.KodKontaMa, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(c.KodKontaMa, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</KodKontaMa><KwotaMa>', CAST(ROUND(IFNULL(c.KwotaMa, 0), 2) AS DECIMAL(24, 2)), '</KwotaMa>',
                IF(NOT (c.KodWalutyMa IS NULL), CONCAT('<KwotaMaWaluta>', CAST(ROUND(IFNULL(c.KwotaMaWaluta, 0), 2) AS DECIMAL(24, 2)),
                   '</KwotaMaWaluta><KodWalutyMa>', c.KodWalutyMa, '</KodWalutyMa>'), ''),
                IF(NOT (c.OpisZapisuMa = ''), CONCAT('<OpisZapisuMa>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(c.OpisZapisuMa, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(c.OpisZapisuMa, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</OpisZapisuMa>'), ''),
                '</KontoZapis>') ORDER BY c.LpZapisu SEPARATOR '\r\n') FROM t_kontozapis c));
      SET p_xml = CONCAT(p_xml, '\r\n<KontoZapisCtrl><LiczbaWierszyKontoZapisj>');
      SET p_xml = CONCAT(p_xml, (SELECT COUNT(*) FROM t_kontozapis));
      SET p_xml = CONCAT(p_xml, '</LiczbaWierszyKontoZapisj><SumaWinien>');
      SET p_xml = CONCAT(p_xml, (SELECT CAST(ROUND(IFNULL(SUM(c.KwotaWinien), 0), 2) AS DECIMAL(24, 2)) FROM t_kontozapis c));
      SET p_xml = CONCAT(p_xml, '</SumaWinien><SumaMa>');
      SET p_xml = CONCAT(p_xml, (SELECT CAST(ROUND(IFNULL(SUM(c.KwotaMa), 0), 2) AS DECIMAL(24, 2)) FROM t_kontozapis c));
      SET p_xml = CONCAT(p_xml, '</SumaMa></KontoZapisCtrl></JPK>');
    END IF;
  END IF;
END
