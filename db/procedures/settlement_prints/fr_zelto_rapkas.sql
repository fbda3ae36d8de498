CREATE OR REPLACE PROCEDURE fr_zelto_rapkas(IN p_action VARCHAR(40), IN p_bank INT, IN p_desk INT,
                                            IN p_report VARCHAR(40), IN p_date VARCHAR(20))
  READS SQL DATA SQL SECURITY DEFINER
  -- The cash reports' print data (p_bank 1: the bank statements'):
  --   'RAPORTY': the registered reports, one row per desk and report (a
  --     statement: per bank, number and date): nrkasy, NazwaKasy,
  --     nrraportu, datawystaw (a report's first day, a statement's date),
  --     Pozycji; by desk, date and number;
  --   'NAGLOWEK': one row of the report p_report of the desk p_desk (a
  --     statement also of the date p_date, 'yyyy-mm-dd'): nrkasy,
  --     NazwaKasy, nrraportu, DataOd, DataDo, SumaWN, SumaMA, BO (its
  --     opening balance), Saldo (BO + WN - MA), WalutaStr;
  --   'POZYCJE': its documents by date: idn, GUID, rodzaj, nrdokkas, opis,
  --     dotyczy, datawystaw, KontrSymbol, Kontrahent, kontofk, WN (what
  --     came in), MA (what went out), bo (the opening balance's), WalutaStr.
  -- Only live, approved documents (cash: KP 20, KW 21, the opening balance
  -- 22; bank: 36, 37 and the opening balances 38, 63) the session's person
  -- sees, as the registers show them; refused without a logged session or
  -- the right to the cash (bank) documents. The tables are read through
  -- the logon schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_bank INT DEFAULT IF(IFNULL(p_bank, 0) = 1, 1, 0);
  DECLARE v_date DATE DEFAULT NULL;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level(IF(v_bank = 1, 'opng|rodzaj|BN', 'opng|rodzaj|KS')) <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do dokumentów kasowych i bankowych.';
  END IF;
  IF IFNULL(p_date, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND STR_TO_DATE(p_date, '%Y-%m-%d') IS NOT NULL THEN
    SET v_date = STR_TO_DATE(p_date, '%Y-%m-%d');
  END IF;
  IF p_action = 'RAPORTY' THEN
    SELECT O.nrkasy,
           IFNULL(IF(v_bank = 1, (SELECT B.NazwaBanku FROM @AUTH@.banki B WHERE B.idn = O.nrkasy LIMIT 1),
                     (SELECT K.nazwakasy FROM @AUTH@.kasy K WHERE K.idn = O.nrkasy LIMIT 1)), '') AS NazwaKasy,
           O.nrraportu, MIN(O.datawystaw) AS datawystaw, COUNT(*) AS Pozycji
      FROM @AUTH@.opng O
     WHERE ((v_bank = 0 AND O.rodzaj IN (20, 21, 22)) OR (v_bank = 1 AND O.rodzaj IN (36, 37, 38, 63)))
       AND O.deleted = 0 AND O.tymczasowa = 0 AND IFNULL(O.nrraportu, '') <> ''
       AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0)
     GROUP BY O.nrkasy, O.nrraportu, IF(v_bank = 1, O.datawystaw, NULL)
     ORDER BY O.nrkasy, MIN(O.datawystaw), O.nrraportu;
  ELSEIF p_action IN ('NAGLOWEK', 'POZYCJE') THEN
    DROP TEMPORARY TABLE IF EXISTS _rapkas_pozycje;
    CREATE TEMPORARY TABLE _rapkas_pozycje AS
      SELECT O.idn, O.GUID, O.rodzaj, O.nrdokkas, LEFT(IFNULL(O.opis, ''), 250) AS opis,
             LEFT(IFNULL(O.dotyczy, ''), 250) AS dotyczy, O.datawystaw, IFNULL(KK.symbol, '') AS KontrSymbol,
             LEFT(IFNULL(O.KontrNazwa, ''), 70) AS Kontrahent, LEFT(IFNULL(O.kontofk, ''), 50) AS kontofk,
             CAST(IF(O.rodzaj NOT IN (22, 38, 63) AND O.zaplacono > 0, O.zaplacono, 0) AS DECIMAL(19,2)) AS WN,
             CAST(IF(O.rodzaj NOT IN (22, 38, 63) AND O.zaplacono < 0, -O.zaplacono, 0) AS DECIMAL(19,2)) AS MA,
             CAST(IF(O.rodzaj IN (22, 38, 63), O.zaplacono, 0) AS DECIMAL(19,2)) AS bo,
             IFNULL(W.Symbol, 'PLN') AS WalutaStr
        FROM @AUTH@.opng O
        LEFT JOIN @AUTH@.kontrah KK ON KK.GUID = O.kontrGUID
        LEFT JOIN @AUTH@.waluty W ON W.idn = O.waluta AND O.waluta <> 0
       WHERE ((v_bank = 0 AND O.rodzaj IN (20, 21, 22)) OR (v_bank = 1 AND O.rodzaj IN (36, 37, 38, 63)))
         AND O.deleted = 0 AND O.tymczasowa = 0
         AND O.nrkasy = IFNULL(p_desk, -1) AND O.nrraportu = IFNULL(p_report, '') AND IFNULL(p_report, '') <> ''
         AND (v_bank = 0 OR v_date IS NULL OR O.datawystaw = v_date)
         AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0);
    IF p_action = 'POZYCJE' THEN
      SELECT * FROM _rapkas_pozycje ORDER BY datawystaw, rodzaj NOT IN (22, 38, 63), idn;
    ELSE
      SELECT IFNULL(p_desk, 0) AS nrkasy,
             IFNULL(IF(v_bank = 1, (SELECT B.NazwaBanku FROM @AUTH@.banki B WHERE B.idn = p_desk LIMIT 1),
                       (SELECT K.nazwakasy FROM @AUTH@.kasy K WHERE K.idn = p_desk LIMIT 1)), '') AS NazwaKasy,
             IFNULL(p_report, '') AS nrraportu, MIN(p.datawystaw) AS DataOd, MAX(p.datawystaw) AS DataDo,
             IFNULL(SUM(p.WN), 0) AS SumaWN, IFNULL(SUM(p.MA), 0) AS SumaMA, IFNULL(SUM(p.bo), 0) AS BO,
             IFNULL(SUM(p.bo), 0) + IFNULL(SUM(p.WN), 0) - IFNULL(SUM(p.MA), 0) AS Saldo,
             IFNULL(MIN(p.WalutaStr), 'PLN') AS WalutaStr, COUNT(p.idn) AS Pozycji
        FROM _rapkas_pozycje p;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _rapkas_pozycje;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych raportu kasowego.';
  END IF;
END
