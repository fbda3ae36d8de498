CREATE OR REPLACE PROCEDURE fr_zelto_fk_konto(IN p_konto VARCHAR(100), IN p_od DATE, IN p_do DATE)
  READS SQL DATA SQL SECURITY DEFINER
  -- The entries of one account and of every account below it (whole symbol
  -- parts: "*|20" takes "*|20|01", never "*|201") whose document dates lie
  -- within p_od..p_do: SymbolKonta, data_dowodu, numer_dok, nr_dekretu,
  -- SRodzaj, WN, MA, opis, by date. Only accounts the session's person
  -- sees (the account's user group, 'ALL' for none; an administrator every
  -- one). Refused without a logged session, without the right to see the
  -- entries ("zapisyfk|poziom" 1) or without both dates.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('zapisyfk|poziom') < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do zapisów księgowych ("zapisyfk|poziom").';
  END IF;
  IF p_od IS NULL OR p_do IS NULL OR IFNULL(p_konto, '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj konto i zakres dat dowodu.';
  END IF;
  SELECT P.symbol_fmt AS SymbolKonta, Z.data_dowodu, Z.numer_dok, Z.nr_dekretu,
         CASE Z.rodzaj_fk WHEN 1 THEN 'BO' WHEN 2 THEN 'SBO' WHEN 3 THEN 'NOR' WHEN 4 THEN 'SNOR' ELSE '' END AS SRodzaj,
         IF(Z.stronaWN = 1, Z.kwota, 0) AS WN, IF(Z.stronaWN = 0, Z.kwota, 0) AS MA, Z.opis
    FROM @AUTH@.zapisy Z
    JOIN @AUTH@.plankont P ON P.symbol = Z.konto AND P.rok = Z.rok
   WHERE (Z.konto = p_konto OR Z.konto LIKE CONCAT(REPLACE(REPLACE(REPLACE(p_konto, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '|%'))
     AND Z.data_dowodu >= p_od AND Z.data_dowodu < p_do + INTERVAL 1 DAY
     AND _opng_rejestr_widzi(v_person, IFNULL(NULLIF(P.ugrpGUID, ''), 'ALL')) <> 0
   ORDER BY Z.data_dowodu, Z.numer_dok, Z.lp, Z.idn;
END
