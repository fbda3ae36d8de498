CREATE OR REPLACE PROCEDURE zelto_pr_potwsald2(IN p_action VARCHAR(40), IN p_payer VARCHAR(38), IN p_date VARCHAR(20),
                                               IN p_date_column VARCHAR(30), IN p_currency INT, IN p_account VARCHAR(50),
                                               IN p_a VARCHAR(255), IN p_b VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The balance confirmations as at p_date ('yyyy-mm-dd'; the server's
  -- today when it is not one):
  --   'PotwSald_Checkownia': the confirmations' choice list: one row per
  --     payer (p_b's second character '1' or '2': per payer and ledger
  --     account) and settlement currency: checked (0), platnikGUID,
  --     symbol, nazwa, miasto, ulica, zipcode, NIP, Waluta (the currency's
  --     id), WalutaStr, kontofk (the documents' account as shown, the
  --     payer's accounts joined when not per account), kontofkKontrah
  --     ("konto FK: " and the payer's accounts), kwotawn (what is left of
  --     the payer's documents, WN minus MA), DataWydruku; by symbol.
  --     p_currency -1 lists every settlement currency. p_b's first
  --     character '0' leaves out the payers whose balance rounds to 0.00.
  --     p_a '1' takes only the documents whose keys the session's
  --     tmp_Prn_Chk_GUID holds (none without such a table).
  --   'PotwSald_Naglowek': one row for the payer p_payer: platnikGUID,
  --     symbol, nazwa, ulica, zipcode, miasto, kraj, nip, DataWydruku,
  --     kwotawn (the sum of the positions, WN minus MA), WalutaStr;
  --   'PotwSald_Pozycje': the payer's documents with more than 0.009 left:
  --     nrwewn, nrdokfin, datawystaw, dataplatnosci, kontofk, CKwotaWal,
  --     CPozostalo (signed), CPozostaloWn, CPozostaloMa.
  -- The documents: subject to settlement, live, in the settlement currency
  -- p_currency (0 the home one), issued by the date, never a
  -- registry-office settlement numbered "RKB..."; what is left as at the
  -- date counts the pairs whose live partner's date is on or before it.
  -- The date a document and a pair count by is p_date_column, one of
  -- datadekretacji, datawystaw, data_vat, datasprzed (any other:
  -- datadekretacji), its issue date when that one is empty, as the
  -- settlements list counts as at a date. p_account limits the documents
  -- to the ledger account and its analytic accounts, empty any. Only
  -- documents the session's person sees; refused without a logged session
  -- or the right to work with the settlements. The tables are read
  -- through the logon schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_date DATE DEFAULT CURRENT_DATE;
  DECLARE v_col VARCHAR(30) DEFAULT IF(IFNULL(p_date_column, '') IN ('datadekretacji', 'datawystaw', 'data_vat', 'datasprzed'),
                                       p_date_column, 'datadekretacji');
  DECLARE v_account VARCHAR(50) DEFAULT IFNULL(p_account, '');
  DECLARE v_keyed INT DEFAULT IF(IFNULL(p_a, '') = '1', 1, 0);
  DECLARE v_zero INT DEFAULT IF(LEFT(IFNULL(p_b, ''), 1) = '0', 0, 1);
  DECLARE v_variant INT DEFAULT IF(SUBSTRING(IFNULL(p_b, ''), 2, 1) IN ('1', '2'), 1, 0);
  DECLARE v_currency INT DEFAULT IFNULL(p_currency, 0);
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  IF p_action NOT IN ('PotwSald_Checkownia', 'PotwSald_Naglowek', 'PotwSald_Pozycje') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych potwierdzenia salda.';
  END IF;
  IF IFNULL(p_date, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND STR_TO_DATE(p_date, '%Y-%m-%d') IS NOT NULL THEN
    SET v_date = STR_TO_DATE(p_date, '%Y-%m-%d');
  END IF;
  IF p_action <> 'PotwSald_Checkownia' AND v_currency < 0 THEN
    SET v_currency = 0;
  END IF;

  DROP TEMPORARY TABLE IF EXISTS _potwsald_klucze;
  CREATE TEMPORARY TABLE _potwsald_klucze (GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY)
    ENGINE = MEMORY;
  IF v_keyed = 1 AND p_action = 'PotwSald_Checkownia' THEN
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
      INSERT IGNORE INTO _potwsald_klucze (GUID)
        SELECT LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c WHERE c.GUID IS NOT NULL;
    END;
  END IF;

  DROP TEMPORARY TABLE IF EXISTS _potwsald_pozycje;
  CREATE TEMPORARY TABLE _potwsald_pozycje AS
    SELECT O.GUID, O.idn, O.nrwewn, O.platnikGUID, O.waluta_rozliczen, IFNULL(O.kontofk, '') AS kontofk,
           IF(O.rodzaj IN (20, 21, 22), O.nrdokkas, IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin)) AS nrdokfin,
           O.datawystaw, O.dataplatnosci, O.CKwotaWal,
           CAST(IF(O.CWN, O.CKwotaWal, -O.CKwotaWal) - IFNULL(SUM(IF(
             O2.deleted = 0 AND
             IFNULL(CASE v_col WHEN 'datawystaw' THEN O2.datawystaw WHEN 'data_vat' THEN O2.data_vat
                               WHEN 'datasprzed' THEN O2.datasprzed ELSE O2.datadekretacji END, O2.datawystaw) <= v_date,
             r.kwotaWal, 0)), 0) AS DECIMAL(19,4)) AS CPozostalo
      FROM @AUTH@.opng O
      LEFT JOIN @AUTH@.rozrach r ON r.idnoper = O.GUID
      LEFT JOIN @AUTH@.opng O2 ON O2.GUID = r.idnoper2
     WHERE IFNULL(O.platnikGUID, '') <> '' AND O.rozrachunek = 1 AND O.deleted = 0 AND O.tymczasowa < 2
       AND (p_action = 'PotwSald_Checkownia' OR (IFNULL(p_payer, '') <> '' AND O.platnikGUID = p_payer))
       AND (v_currency < 0 OR O.waluta_rozliczen = v_currency)
       AND (v_keyed = 0 OR p_action <> 'PotwSald_Checkownia' OR O.GUID IN (SELECT k.GUID FROM _potwsald_klucze k))
       AND IFNULL(CASE v_col WHEN 'datawystaw' THEN O.datawystaw WHEN 'data_vat' THEN O.data_vat
                             WHEN 'datasprzed' THEN O.datasprzed ELSE O.datadekretacji END, O.datawystaw) <= v_date
       AND NOT (O.rodzaj IN (43, 44) AND O.nrdokfin LIKE 'RKB%')
       AND (v_account = '' OR O.kontofk = v_account OR O.kontofk LIKE CONCAT(REPLACE(REPLACE(REPLACE(v_account, '\\', '\\\\'),
                                                                             '%', '\\%'), '_', '\\_'), '|%'))
       AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0)
     GROUP BY O.GUID;
  DROP TEMPORARY TABLE IF EXISTS _potwsald_klucze;

  IF p_action = 'PotwSald_Checkownia' THEN
    SELECT 0 AS checked, s.platnikGUID, IFNULL(K.symbol, '') AS symbol, IFNULL(K.nazwa, '') AS nazwa,
           IFNULL(K.nazwamiasta, '') AS miasto, IFNULL(K.ulica, '') AS ulica, IFNULL(K.zipcode, '') AS zipcode,
           IFNULL(K.nip, '') AS NIP, s.waluta_rozliczen AS Waluta,
           IFNULL((SELECT W.Symbol FROM @AUTH@.waluty W WHERE W.idn = s.waluta_rozliczen AND s.waluta_rozliczen <> 0
                   LIMIT 1), 'PLN') AS WalutaStr,
           REPLACE(s.kontofk, '|', '-') AS kontofk,
           TRIM(CONCAT(IF(IFNULL(K.kontofk, '') <> '', 'konto FK: ', ''),
                       REPLACE(SUBSTRING(REPLACE(IFNULL(K.kontofk, ''), '*', ''), 2), '|', '-'),
                       IF(IFNULL(K.kontofk2, '') <> '' AND K.kontofk2 <> K.kontofk,
                          CONCAT(' ', REPLACE(SUBSTRING(REPLACE(K.kontofk2, '*', ''), 2), '|', '-')), ''))) AS kontofkKontrah,
           CAST(s.kwotawn AS DECIMAL(19,2)) AS kwotawn, v_date AS DataWydruku
      FROM (SELECT p.platnikGUID, p.waluta_rozliczen,
                   IF(v_variant = 1, p.kontofk, MAX(p.kontofk)) AS kontofk, SUM(p.CPozostalo) AS kwotawn
              FROM _potwsald_pozycje p
             GROUP BY p.platnikGUID, p.waluta_rozliczen, IF(v_variant = 1, p.kontofk, '')) s
      LEFT JOIN @AUTH@.kontrah K ON K.GUID = s.platnikGUID
     WHERE v_zero = 1 OR ROUND(s.kwotawn, 2) <> 0
     ORDER BY IFNULL(K.symbol, ''), s.platnikGUID, s.waluta_rozliczen, s.kontofk;
  ELSEIF p_action = 'PotwSald_Pozycje' THEN
    SELECT p.GUID, p.nrwewn, p.nrdokfin, p.datawystaw, p.dataplatnosci, REPLACE(p.kontofk, '|', '-') AS kontofk,
           p.CKwotaWal, p.CPozostalo,
           IF(p.CPozostalo > 0, p.CPozostalo, 0) AS CPozostaloWn, IF(p.CPozostalo < 0, -p.CPozostalo, 0) AS CPozostaloMa
      FROM _potwsald_pozycje p
     WHERE ABS(p.CPozostalo) > 0.009
     ORDER BY p.datawystaw, p.dataplatnosci, p.idn;
  ELSE
    SELECT K.GUID AS platnikGUID, K.symbol, K.nazwa, K.ulica, K.zipcode, K.nazwamiasta AS miasto, '' AS kraj, K.nip,
           v_date AS DataWydruku,
           (SELECT IFNULL(SUM(p.CPozostalo), 0) FROM _potwsald_pozycje p WHERE ABS(p.CPozostalo) > 0.009) AS kwotawn,
           IFNULL((SELECT W.Symbol FROM @AUTH@.waluty W WHERE W.idn = v_currency AND v_currency <> 0
                   LIMIT 1), 'PLN') AS WalutaStr
      FROM @AUTH@.kontrah K
     WHERE K.GUID = p_payer AND IFNULL(p_payer, '') <> ''
     LIMIT 1;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _potwsald_pozycje;
END
