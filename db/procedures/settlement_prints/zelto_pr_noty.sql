CREATE OR REPLACE PROCEDURE zelto_pr_noty(IN p_action VARCHAR(60), IN p_a VARCHAR(255), IN p_scenario VARCHAR(60),
                                          IN p_payer VARCHAR(38), IN p_year INT, IN p_data VARCHAR(20),
                                          IN p_wystawiona VARCHAR(5), IN p_b VARCHAR(255), IN p_c VARCHAR(255),
                                          IN p_d VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The positions of interest notes ('GetNoty_Pozycje') and debit notes
  -- ('GetNotyObc_Pozycje'), one row per receivable (debit side) that
  -- earns interest: nrdokfin, datawystaw, dataplatnosci, CKwota,
  -- CPozostalo, OdsetkiZaplacone (statutory interest on each part paid
  -- after the due date, from the due date to the payment's date),
  -- OdsetkiPozostale (on what is left, from the due date to p_data),
  -- Odsetki (both), Dni (days past due at p_data), the payer's
  -- PlatnikGUID, PlatnikSymbol and PlatnikNazwa; by payer and due date.
  -- The '_grp' actions give one row per payer: PlatnikGUID, PlatnikSymbol,
  -- PlatnikNazwa, Dokumentow, CKwota, CPozostalo and Odsetki summed.
  -- 'GetNoty_Checkownia' and 'GetNotyObc_Checkownia' are the notes'
  -- choice list: the same rows per payer with Check (1), symbol, nazwa,
  -- miasto, ulica and zipcode of the payer.
  -- The documents: p_a '1' those whose keys the session's tmp_Prn_Chk_GUID
  -- holds (none without such a table), p_payer the payer's; both when
  -- both are given, none when neither is.
  -- p_wystawiona 'N' leaves out documents already marked with a note.
  -- p_data is the date the interest runs to ('yyyy-mm-dd'; the server's
  -- today when it is not one). Only documents the session's person sees;
  -- refused without a logged session or the right to work with the
  -- settlements. The tables are read through the logon schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_date DATE DEFAULT CURRENT_DATE;
  DECLARE v_payer VARCHAR(38) DEFAULT IFNULL(p_payer, '');
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  IF p_action NOT IN ('GetNoty_Pozycje', 'GetNoty_Pozycje_grp', 'GetNotyObc_Pozycje', 'GetNotyObc_Pozycje_grp',
                      'GetNoty_Checkownia', 'GetNotyObc_Checkownia') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych noty.';
  END IF;
  IF IFNULL(p_data, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND STR_TO_DATE(p_data, '%Y-%m-%d') IS NOT NULL THEN
    SET v_date = STR_TO_DATE(p_data, '%Y-%m-%d');
  END IF;

  DROP TEMPORARY TABLE IF EXISTS _noty_klucze;
  CREATE TEMPORARY TABLE _noty_klucze (GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY)
    ENGINE = MEMORY;
  IF IFNULL(p_a, '') = '1' THEN
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
      INSERT IGNORE INTO _noty_klucze (GUID)
        SELECT LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c WHERE c.GUID IS NOT NULL;
    END;
  END IF;

  DROP TEMPORARY TABLE IF EXISTS _noty_pozycje;
  CREATE TEMPORARY TABLE _noty_pozycje AS
    SELECT O.GUID, O.idn,
           IF(O.rodzaj IN (20, 21, 22), O.nrdokkas, IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin)) AS nrdokfin,
           O.datawystaw, O.dataplatnosci, O.CKwota,
           CAST(O.CKwota - O.CRozliczone AS DECIMAL(19,4)) AS CPozostalo,
           CAST(IFNULL((SELECT SUM(_rozrach_odsetki('{ODSETKI}', ABS(r.kwota), O.dataplatnosci, LEAST(O2.datawystaw, v_date)))
                          FROM @AUTH@.rozrach r JOIN @AUTH@.opng O2 ON O2.GUID = r.idnoper2
                         WHERE r.idnoper = O.GUID AND O2.datawystaw > O.dataplatnosci), 0) AS DECIMAL(19,2))
             AS OdsetkiZaplacone,
           CAST(_rozrach_odsetki('{ODSETKI}', O.CKwota - O.CRozliczone, O.dataplatnosci, v_date) AS DECIMAL(19,2))
             AS OdsetkiPozostale,
           GREATEST(TO_DAYS(v_date) - TO_DAYS(O.dataplatnosci), 0) AS Dni,
           O.PlatnikGUID, IFNULL(KK.symbol, '') AS PlatnikSymbol, IFNULL(KK.nazwa, '') AS PlatnikNazwa
      FROM @AUTH@.opng O
      LEFT JOIN @AUTH@.kontrah KK ON KK.GUID = O.PlatnikGUID
     WHERE O.rozrachunek = 1 AND O.deleted = 0 AND O.tymczasowa < 2 AND O.CWN = 1 AND O.CKwota > 0
       AND O.dataplatnosci IS NOT NULL
       AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0)
       AND (IFNULL(p_wystawiona, '') <> 'N' OR IFNULL(O.wystawiono_note_ods, 0) = 0)
       AND (v_payer <> '' OR IFNULL(p_a, '') = '1')
       AND (v_payer = '' OR O.PlatnikGUID = v_payer)
       AND (IFNULL(p_a, '') <> '1' OR O.GUID IN (SELECT k.GUID FROM _noty_klucze k));
  DROP TEMPORARY TABLE IF EXISTS _noty_klucze;

  IF p_action IN ('GetNoty_Pozycje', 'GetNotyObc_Pozycje') THEN
    SELECT p.GUID, p.nrdokfin, p.datawystaw, p.dataplatnosci, p.CKwota, p.CPozostalo, p.OdsetkiZaplacone,
           p.OdsetkiPozostale, p.OdsetkiZaplacone + p.OdsetkiPozostale AS Odsetki, p.Dni, p.PlatnikGUID,
           p.PlatnikSymbol, p.PlatnikNazwa
      FROM _noty_pozycje p
     WHERE p.OdsetkiZaplacone + p.OdsetkiPozostale > 0
     ORDER BY p.PlatnikNazwa, p.PlatnikGUID, p.dataplatnosci, p.idn;
  ELSEIF p_action IN ('GetNoty_Checkownia', 'GetNotyObc_Checkownia') THEN
    SELECT 1 AS `Check`, IFNULL(KK.symbol, '') AS symbol, IFNULL(KK.nazwa, '') AS nazwa, s.PlatnikGUID AS platnikGUID,
           IFNULL(KK.nazwamiasta, '') AS miasto, IFNULL(KK.ulica, '') AS ulica, IFNULL(KK.zipcode, '') AS zipcode,
           s.Dokumentow, s.CPozostalo, s.Odsetki
      FROM (SELECT p.PlatnikGUID, COUNT(*) AS Dokumentow, SUM(p.CPozostalo) AS CPozostalo,
                   SUM(p.OdsetkiZaplacone + p.OdsetkiPozostale) AS Odsetki
              FROM _noty_pozycje p
             WHERE p.OdsetkiZaplacone + p.OdsetkiPozostale > 0
             GROUP BY p.PlatnikGUID) s
      LEFT JOIN @AUTH@.kontrah KK ON KK.GUID = s.PlatnikGUID
     ORDER BY IFNULL(KK.nazwa, ''), s.PlatnikGUID;
  ELSE
    SELECT p.PlatnikGUID, MIN(p.PlatnikSymbol) AS PlatnikSymbol, MIN(p.PlatnikNazwa) AS PlatnikNazwa,
           COUNT(*) AS Dokumentow, SUM(p.CKwota) AS CKwota, SUM(p.CPozostalo) AS CPozostalo,
           SUM(p.OdsetkiZaplacone + p.OdsetkiPozostale) AS Odsetki
      FROM _noty_pozycje p
     WHERE p.OdsetkiZaplacone + p.OdsetkiPozostale > 0
     GROUP BY p.PlatnikGUID
     ORDER BY MIN(p.PlatnikNazwa), p.PlatnikGUID;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _noty_pozycje;
END
