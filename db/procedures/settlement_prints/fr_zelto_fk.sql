CREATE OR REPLACE PROCEDURE fr_zelto_fk(IN p_action VARCHAR(60), IN p_guid VARCHAR(38), IN p_a VARCHAR(255),
                                        IN p_b VARCHAR(255), IN p_c VARCHAR(255), IN p_d VARCHAR(255),
                                        IN p_e VARCHAR(255), IN p_f VARCHAR(255), IN p_g VARCHAR(255),
                                        IN p_h VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The data of the accounting vouchers (PK):
  --   'WYDRUK_PK_SERYJNY': the documents of the entries whose keys (entry
  --     GUIDs) the session's tmp_Prn_Chk_GUID holds, each document once
  --     however many of its entries are chosen: idnoper, numer_dok,
  --     data_dowodu, Pozycji (its entries), by date and number; none
  --     without such a table;
  --   'WYDRUK_PK' (p_guid: the document, zapisy.idnoper): the voucher's
  --     lines: idnoper, lp, SymbolKonta, Nazwa, WN, MA, opis, numer_dok,
  --     data_dowodu, data_oper, nr_dekretu, PB (off-balance), SRodzaj.
  -- Only entries on accounts the session's person sees (the account's
  -- user group, 'ALL' for none; an administrator every one). Refused
  -- without a logged session or the right to see the entries
  -- ("zapisyfk|poziom" 1). The tables are read through the logon schema's
  -- views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('zapisyfk|poziom') < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do zapisów księgowych ("zapisyfk|poziom").';
  END IF;
  IF p_action = 'WYDRUK_PK_SERYJNY' THEN
    DROP TEMPORARY TABLE IF EXISTS _fk_klucze;
    CREATE TEMPORARY TABLE _fk_klucze (GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY)
      ENGINE = MEMORY;
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
      INSERT IGNORE INTO _fk_klucze (GUID)
        SELECT LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c WHERE c.GUID IS NOT NULL;
    END;
    SELECT Z.idnoper, MIN(Z.numer_dok) AS numer_dok, MIN(Z.data_dowodu) AS data_dowodu, COUNT(*) AS Pozycji
      FROM @AUTH@.zapisy Z
      JOIN @AUTH@.plankont P ON P.symbol = Z.konto AND P.rok = Z.rok
     WHERE Z.GUID IN (SELECT k.GUID FROM _fk_klucze k) AND Z.idnoper <> ''
       AND _opng_rejestr_widzi(v_person, IFNULL(NULLIF(P.ugrpGUID, ''), 'ALL')) <> 0
     GROUP BY Z.idnoper
     ORDER BY MIN(Z.data_dowodu), MIN(Z.numer_dok), Z.idnoper;
    DROP TEMPORARY TABLE IF EXISTS _fk_klucze;
  ELSEIF p_action = 'WYDRUK_PK' THEN
    SELECT Z.idnoper, Z.lp, P.symbol_fmt AS SymbolKonta, P.nazwa AS Nazwa,
           IF(Z.stronaWN = 1, Z.kwota, 0) AS WN, IF(Z.stronaWN = 0, Z.kwota, 0) AS MA, Z.opis, Z.numer_dok,
           Z.data_dowodu, Z.data_oper, Z.nr_dekretu, Z.pozabilans AS PB,
           CASE Z.rodzaj_fk WHEN 1 THEN 'BO' WHEN 2 THEN 'SBO' WHEN 3 THEN 'NOR' WHEN 4 THEN 'SNOR'
                WHEN 0 THEN '' ELSE 'Nie określone!' END AS SRodzaj
      FROM @AUTH@.zapisy Z
      JOIN @AUTH@.plankont P ON P.symbol = Z.konto AND P.rok = Z.rok
     WHERE Z.idnoper = p_guid AND IFNULL(p_guid, '') <> ''
       AND _opng_rejestr_widzi(v_person, IFNULL(NULLIF(P.ugrpGUID, ''), 'ALL')) <> 0
     ORDER BY Z.lp, Z.idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych wydruku PK.';
  END IF;
END
