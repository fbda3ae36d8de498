CREATE OR REPLACE PROCEDURE _jpk_wb(IN p_od DATE, IN p_do DATE, IN p_konto VARCHAR(255), OUT p_xml LONGTEXT CHARSET utf8mb4)
  READS SQL DATA SQL SECURITY DEFINER
  -- The bank control file JPK_WB (1) of the own bank account named
  -- p_konto (NazwaKonta of banki): the session's temporary table t_dok, one
  -- row per bank statement line of the account dated in the period (kinds
  -- 36 money in, 37 money out; not deleted, not a draft), made anew, and the
  -- file's text. A line's amount is what it paid, money out negative; the
  -- opening balance is the sum of the account's earlier lines. p_xml is a
  -- message, not XML, when the file cannot be made.
BEGIN
  DECLARE v_podmiot MEDIUMTEXT CHARSET utf8mb4;
  DECLARE v_us VARCHAR(4);
  DECLARE v_blad TEXT;
  DECLARE v_bank INT DEFAULT NULL;
  DECLARE v_nr, v_waluta VARCHAR(60) CHARSET utf8mb4 DEFAULT '';
  DECLARE v_poczatek DECIMAL(18,2) DEFAULT 0;
  DROP TEMPORARY TABLE IF EXISTS t_dok;
  DROP TEMPORARY TABLE IF EXISTS t_dok_poz;
  CREATE TEMPORARY TABLE t_dok (
    guid VARCHAR(38) NOT NULL PRIMARY KEY, rodzaj INT NOT NULL, nrraportu VARCHAR(60) NOT NULL,
    pozycjawyciagu INT NOT NULL, NumerWiersza INT NOT NULL, DataOperacji DATE NOT NULL,
    KwotaOperacji DECIMAL(18,2) NOT NULL, SaldoOperacji DECIMAL(18,2) NOT NULL DEFAULT 0,
    NazwaPodmiotu VARCHAR(256) NOT NULL, OpisOperacji VARCHAR(256) NOT NULL, KEY (NumerWiersza)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
  SELECT MAX(b.Idn), MAX(UPPER(REGEXP_REPLACE(b.Konto, '[^0-9A-Za-z]', ''))),
         MAX(IFNULL((SELECT w.Symbol FROM @AUTH@.waluty w WHERE w.IDN = b.Waluta), ''))
    INTO v_bank, v_nr, v_waluta
    FROM @AUTH@.banki b WHERE b.NazwaKonta = p_konto;
  IF v_nr REGEXP '^[0-9]{26}$' THEN
    SET v_nr = CONCAT('PL', v_nr);
  END IF;
  CALL _jpk_podmiot(0, v_podmiot, v_us, v_blad);
  IF v_bank IS NULL THEN
    SET p_xml = 'Nie ma takiego rachunku bankowego firmy.';
  ELSEIF v_nr NOT REGEXP '^[A-Z]{2}[0-9]{2}[0-9A-Z]{10,30}$' THEN
    SET p_xml = CONCAT(CONVERT('Numer rachunku „' USING cp1250), p_konto, CONVERT('” nie jest numerem IBAN (np. PL i 26 cyfr).' USING cp1250));
  ELSEIF v_waluta NOT REGEXP '^[A-Z]{3}$' THEN
    SET p_xml = CONCAT(CONVERT('Rachunek „' USING cp1250), p_konto, CONVERT('” nie ma waluty ze słownika walut.' USING cp1250));
  ELSEIF v_blad IS NOT NULL THEN
    SET p_xml = v_blad;
  ELSE
    SELECT IFNULL(SUM(IF(o.rodzaj = 36, 1, -1) * ABS(o.zaplacono)), 0) INTO v_poczatek
      FROM @AUTH@.opng o
     WHERE o.rodzaj IN (36, 37) AND o.nrkasy = v_bank AND o.deleted = 0 AND o.tymczasowa = 0 AND o.datawystaw < p_od;
    INSERT INTO t_dok (guid, rodzaj, nrraportu, pozycjawyciagu, NumerWiersza, DataOperacji, KwotaOperacji, SaldoOperacji,
                       NazwaPodmiotu, OpisOperacji)
    SELECT x.GUID, x.rodzaj, x.nrraportu, x.pozycjawyciagu, x.lp, x.datawystaw, x.kwota,
           v_poczatek + SUM(x.kwota) OVER (ORDER BY x.lp), x.podmiot, x.opis
      FROM (SELECT o.GUID, o.rodzaj, TRIM(IFNULL(o.nrraportu, '')) AS nrraportu, o.pozycjawyciagu, o.datawystaw,
                   IF(o.rodzaj = 36, 1, -1) * ABS(o.zaplacono) AS kwota, TRIM(IFNULL(o.KontrNazwa, '')) AS podmiot,
                   TRIM(CONCAT_WS(' ', NULLIF(TRIM(IFNULL(o.opis, '')), ''), NULLIF(TRIM(IFNULL(o.dotyczy, '')), ''))) AS opis,
                   ROW_NUMBER() OVER (ORDER BY o.datawystaw, o.nrraportu, o.pozycjawyciagu, o.idn) AS lp
              FROM @AUTH@.opng o
             WHERE o.rodzaj IN (36, 37) AND o.nrkasy = v_bank AND o.deleted = 0 AND o.tymczasowa = 0
               AND o.datawystaw BETWEEN p_od AND p_do) x;
    IF NOT EXISTS (SELECT 1 FROM t_dok) THEN
      SET p_xml = CONCAT(CONVERT('Brak operacji na rachunku „' USING cp1250), p_konto, CONVERT('” od ' USING cp1250), DATE_FORMAT(p_od, '%Y-%m-%d'), ' do ',
                         DATE_FORMAT(p_do, '%Y-%m-%d'), ': plik JPK_WB nie zostanie utworzony.');
    ELSE
      -- Joined piece by piece: one CONCAT of many pieces of two character sets
      -- would clash over their collations.
      SET p_xml = '<?xml version="1.0" encoding="UTF-8"?>\r\n';
      SET p_xml = CONCAT(p_xml, '<JPK xmlns="http://jpk.mf.gov.pl/wzor/2016/03/09/03092/" ');
      SET p_xml = CONCAT(p_xml, 'xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/">');
      SET p_xml = CONCAT(p_xml, _jpk_naglowek('JPK_WB', '1-0', 1, p_od, p_do, v_waluta, v_us));
      SET p_xml = CONCAT(p_xml, '<Podmiot1>');
      SET p_xml = CONCAT(p_xml, v_podmiot);
      SET p_xml = CONCAT(p_xml, '</Podmiot1>');
      SET p_xml = CONCAT(p_xml, '<NumerRachunku>');
      SET p_xml = CONCAT(p_xml, v_nr);
      SET p_xml = CONCAT(p_xml, '</NumerRachunku><Salda><SaldoPoczatkowe>');
      SET p_xml = CONCAT(p_xml, CAST(ROUND(IFNULL(v_poczatek, 0), 2) AS DECIMAL(24, 2)));
      SET p_xml = CONCAT(p_xml, '</SaldoPoczatkowe><SaldoKoncowe>');
      SET p_xml = CONCAT(p_xml, CAST(ROUND(IFNULL(v_poczatek + (SELECT SUM(d.KwotaOperacji) FROM t_dok d), 0), 2) AS DECIMAL(24, 2)));
      SET p_xml = CONCAT(p_xml, '</SaldoKoncowe></Salda>\r\n');
      SET p_xml = CONCAT(p_xml, (SELECT GROUP_CONCAT(CONCAT('<WyciagWiersz typ="G"><NumerWiersza>', d.NumerWiersza, '</NumerWiersza><DataOperacji>',
                DATE_FORMAT(d.DataOperacji, '%Y-%m-%d'), '</DataOperacji><NazwaPodmiotu>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.NazwaPodmiotu, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.NazwaPodmiotu, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'),
                '</NazwaPodmiotu><OpisOperacji>', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IF(TRIM(REGEXP_REPLACE(IFNULL(d.OpisOperacji, ''), '[[:space:][:cntrl:]]+', ' ')) = '', '-', TRIM(LEFT(TRIM(REGEXP_REPLACE(IFNULL(d.OpisOperacji, ''), '[[:space:][:cntrl:]]+', ' ')), 256))), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;'), '</OpisOperacji><KwotaOperacji>',
                CAST(ROUND(IFNULL(d.KwotaOperacji, 0), 2) AS DECIMAL(24, 2)), '</KwotaOperacji><SaldoOperacji>', CAST(ROUND(IFNULL(d.SaldoOperacji, 0), 2) AS DECIMAL(24, 2)),
                '</SaldoOperacji></WyciagWiersz>') ORDER BY d.NumerWiersza SEPARATOR '\r\n') FROM t_dok d));
      SET p_xml = CONCAT(p_xml, '\r\n<WyciagCtrl><LiczbaWierszy>');
      SET p_xml = CONCAT(p_xml, (SELECT COUNT(*) FROM t_dok));
      SET p_xml = CONCAT(p_xml, '</LiczbaWierszy><SumaObciazen>');
      SET p_xml = CONCAT(p_xml, (SELECT CAST(ROUND(IFNULL(-SUM(LEAST(d.KwotaOperacji, 0)), 0), 2) AS DECIMAL(24, 2)) FROM t_dok d));
      SET p_xml = CONCAT(p_xml, '</SumaObciazen><SumaUznan>');
      SET p_xml = CONCAT(p_xml, (SELECT CAST(ROUND(IFNULL(SUM(GREATEST(d.KwotaOperacji, 0)), 0), 2) AS DECIMAL(24, 2)) FROM t_dok d));
      SET p_xml = CONCAT(p_xml, '</SumaUznan></WyciagCtrl></JPK>');
    END IF;
  END IF;
END
