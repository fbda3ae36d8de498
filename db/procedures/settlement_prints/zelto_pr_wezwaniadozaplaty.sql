CREATE OR REPLACE PROCEDURE zelto_pr_wezwaniadozaplaty(IN p_action VARCHAR(60), IN p_payer VARCHAR(38),
                                                       IN p_scenario VARCHAR(60), IN p_keys VARCHAR(10),
                                                       IN p_a VARCHAR(255), IN p_b VARCHAR(255),
                                                       IN p_c VARCHAR(255), IN p_d VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The data of a call to pay for the payer p_payer:
  --   'GetWezwanieDoZaplaty_Naglowek': one row of the payer (symbol, nazwa,
  --     platnikGUID, kontridn, DomyslnyBank "bank account" or ".", miasto,
  --     ulica, zipcode, AdresKor, nip); no row for no such counterparty;
  --   'GetWezwanieDoZaplaty_Pozycje': the payer's documents subject to
  --     settlement with more than nothing left to pay that are past due
  --     (Dni > 0), oldest first;
  --   'GetNieprzeterminowaneWezwanieDoZaplaty_Pozycje': the same, also
  --     those not yet due.
  -- Each position: nrdokfin, sr_opoznienie, CKwota, CKwotaWn (signed),
  -- CPozostalo, datawystaw, dataplatnosci, Dni (days past due as the
  -- settlements list counts them), odsetki, OdsetkiCalc (the document's
  -- interest plus statutory interest on what is left from its due date to
  -- today, _rozrach_odsetki) and AdresKor. p_keys '1' limits the positions
  -- to the documents whose keys the session's tmp_Prn_Chk_GUID holds (the
  -- rows the user chose; none when it has none or no such table); any
  -- other value lists every document of the payer. The keys only choose:
  -- a document another user group's, deleted or of another payer is never
  -- listed. Refused without a logged session or the right to work with
  -- the settlements. The tables are read through the logon schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_keyed INT DEFAULT IFNULL(p_keys, '') = '1';
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  IF p_action = 'GetWezwanieDoZaplaty_Naglowek' THEN
    SELECT KK.symbol, KK.nazwa, KK.GUID AS platnikGUID, KK.idn AS kontridn,
           IFNULL((SELECT CONCAT(B.NazwaBanku, ' ', B.Konto) FROM @AUTH@.banki B
                    WHERE B.idn = KK.DomyslnyBank LIMIT 1), '.') AS DomyslnyBank,
           KK.nazwamiasta AS miasto, KK.ulica, KK.zipcode, KK.nip,
           SUBSTRING(CONCAT(IFNULL(KK.w_ulica, ''), ' ', IFNULL(KK.W_zipcode, ''), ' ',
                            IFNULL(KK.W_NazwaMiasta, '')), 1, 250) AS AdresKor
      FROM @AUTH@.kontrah KK
     WHERE KK.GUID = p_payer AND IFNULL(p_payer, '') <> ''
     LIMIT 1;
  ELSEIF p_action IN ('GetWezwanieDoZaplaty_Pozycje', 'GetNieprzeterminowaneWezwanieDoZaplaty_Pozycje') THEN
    DROP TEMPORARY TABLE IF EXISTS _wezw_klucze;
    CREATE TEMPORARY TABLE _wezw_klucze (GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY)
      ENGINE = MEMORY;
    IF v_keyed THEN
      BEGIN
        -- No key table, or one of other columns: nothing is chosen.
        DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
        INSERT IGNORE INTO _wezw_klucze (GUID)
          SELECT LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c WHERE c.GUID IS NOT NULL;
      END;
    END IF;
    SELECT O.GUID,
           IF(O.rodzaj IN (20, 21, 22), O.nrdokkas, IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin)) AS nrdokfin,
           O.sr_opoznienie, O.CKwota, IF(O.CWN, O.CKwota, -O.CKwota) AS CKwotaWn,
           IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone AS CPozostalo,
           O.datawystaw, O.dataplatnosci,
           TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci) AS Dni,
           O.odsetki,
           ROUND(O.odsetki + _rozrach_odsetki('{ODSETKI}', IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone,
                                              O.dataplatnosci, CURRENT_DATE), 2) AS OdsetkiCalc,
           SUBSTRING(CONCAT(IFNULL(K.w_ulica, ''), ' ', IFNULL(K.W_zipcode, ''), ' ', IFNULL(K.W_NazwaMiasta, '')),
                     1, 250) AS AdresKor
      FROM @AUTH@.opng O
      LEFT JOIN @AUTH@.kontrah K ON K.GUID = O.kontrGUID
     WHERE IFNULL(p_payer, '') <> '' AND O.platnikGUID = p_payer
       AND O.rozrachunek = 1 AND O.deleted = 0 AND O.tymczasowa < 2
       AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0)
       AND IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone > 0
       AND (p_action = 'GetNieprzeterminowaneWezwanieDoZaplaty_Pozycje'
            OR TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci) > 0)
       AND (NOT v_keyed OR O.GUID IN (SELECT k.GUID FROM _wezw_klucze k))
     ORDER BY O.datawystaw, O.dataplatnosci, O.idn;
    DROP TEMPORARY TABLE IF EXISTS _wezw_klucze;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych wezwania do zapłaty.';
  END IF;
END
