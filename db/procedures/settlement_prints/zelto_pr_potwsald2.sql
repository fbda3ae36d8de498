CREATE OR REPLACE PROCEDURE zelto_pr_potwsald2(IN p_action VARCHAR(40), IN p_payer VARCHAR(38), IN p_date VARCHAR(20),
                                               IN p_date_column VARCHAR(30), IN p_currency INT, IN p_account VARCHAR(50),
                                               IN p_a VARCHAR(255), IN p_b VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The balance confirmation of the payer p_payer as at p_date
  -- ('yyyy-mm-dd'; the server's today when it is not one):
  --   'PotwSald_Naglowek': one row: platnikGUID, symbol, nazwa, ulica,
  --     zipcode, miasto, kraj, nip, DataWydruku, kwotawn (the sum of the
  --     positions, WN minus MA), WalutaStr;
  --   'PotwSald_Pozycje': the payer's documents subject to settlement in
  --     the settlement currency p_currency (0 the home one) issued by the
  --     date with more than 0.009 left as at the date (a pair counts when
  --     its partner's date is on or before it): nrwewn, nrdokfin,
  --     datawystaw, dataplatnosci, CKwotaWal, CPozostalo (signed),
  --     CPozostaloWn, CPozostaloMa; the registry-office settlement
  --     documents numbered "RKB..." never.
  -- The date a document and a pair count by is p_date_column, one of
  -- datadekretacji, datawystaw, data_vat, datasprzed (any other:
  -- datadekretacji), its issue date when that one is empty, as the
  -- settlements list counts as at a date. p_account limits the documents to the ledger account
  -- and its analytic accounts (the account's symbol), empty any. Only
  -- documents the session's person sees; refused without a logged session
  -- or the right to work with the settlements. The tables are read
  -- through the logon schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_date DATE DEFAULT CURRENT_DATE;
  DECLARE v_col VARCHAR(30) DEFAULT IF(IFNULL(p_date_column, '') IN ('datadekretacji', 'datawystaw', 'data_vat', 'datasprzed'),
                                       p_date_column, 'datadekretacji');
  DECLARE v_account VARCHAR(50) DEFAULT IFNULL(p_account, '');
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  IF p_action NOT IN ('PotwSald_Naglowek', 'PotwSald_Pozycje') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych potwierdzenia salda.';
  END IF;
  IF IFNULL(p_date, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND STR_TO_DATE(p_date, '%Y-%m-%d') IS NOT NULL THEN
    SET v_date = STR_TO_DATE(p_date, '%Y-%m-%d');
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _potwsald_pozycje;
  CREATE TEMPORARY TABLE _potwsald_pozycje ENGINE = MEMORY AS
    SELECT O.GUID, O.idn, O.nrwewn,
           IF(O.rodzaj IN (20, 21, 22), O.nrdokkas, IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin)) AS nrdokfin,
           O.datawystaw, O.dataplatnosci, O.CKwotaWal,
           CAST(IF(O.CWN, O.CKwotaWal, -O.CKwotaWal) - IFNULL(SUM(IF(
             IFNULL(CASE v_col WHEN 'datawystaw' THEN O2.datawystaw WHEN 'data_vat' THEN O2.data_vat
                               WHEN 'datasprzed' THEN O2.datasprzed ELSE O2.datadekretacji END, O2.datawystaw) <= v_date,
             r.kwotaWal, 0)), 0) AS DECIMAL(19,4)) AS CPozostalo
      FROM @AUTH@.opng O
      LEFT JOIN @AUTH@.rozrach r ON r.idnoper = O.GUID
      LEFT JOIN @AUTH@.opng O2 ON O2.GUID = r.idnoper2
     WHERE IFNULL(p_payer, '') <> '' AND O.platnikGUID = p_payer AND O.rozrachunek = 1 AND O.deleted = 0
       AND O.tymczasowa < 2 AND O.waluta_rozliczen = IFNULL(p_currency, 0)
       AND IFNULL(CASE v_col WHEN 'datawystaw' THEN O.datawystaw WHEN 'data_vat' THEN O.data_vat
                             WHEN 'datasprzed' THEN O.datasprzed ELSE O.datadekretacji END, O.datawystaw) <= v_date
       AND NOT (O.rodzaj IN (43, 44) AND O.nrdokfin LIKE 'RKB%')
       AND (v_account = '' OR O.kontofk = v_account OR O.kontofk LIKE CONCAT(REPLACE(REPLACE(REPLACE(v_account, '\\', '\\\\'),
                                                                             '%', '\\%'), '_', '\\_'), '|%'))
       AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0)
     GROUP BY O.GUID
    HAVING ABS(CPozostalo) > 0.009;
  IF p_action = 'PotwSald_Pozycje' THEN
    SELECT p.GUID, p.nrwewn, p.nrdokfin, p.datawystaw, p.dataplatnosci, p.CKwotaWal, p.CPozostalo,
           IF(p.CPozostalo > 0, p.CPozostalo, 0) AS CPozostaloWn, IF(p.CPozostalo < 0, -p.CPozostalo, 0) AS CPozostaloMa
      FROM _potwsald_pozycje p
     ORDER BY p.datawystaw, p.dataplatnosci, p.idn;
  ELSE
    SELECT K.GUID AS platnikGUID, K.symbol, K.nazwa, K.ulica, K.zipcode, K.nazwamiasta AS miasto, '' AS kraj, K.nip,
           v_date AS DataWydruku,
           (SELECT IFNULL(SUM(p.CPozostalo), 0) FROM _potwsald_pozycje p) AS kwotawn,
           IFNULL((SELECT W.Symbol FROM @AUTH@.waluty W WHERE W.idn = IFNULL(p_currency, 0) AND IFNULL(p_currency, 0) <> 0
                   LIMIT 1), 'PLN') AS WalutaStr
      FROM @AUTH@.kontrah K
     WHERE K.GUID = p_payer AND IFNULL(p_payer, '') <> ''
     LIMIT 1;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _potwsald_pozycje;
END
