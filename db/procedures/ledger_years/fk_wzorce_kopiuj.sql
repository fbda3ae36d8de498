CREATE OR REPLACE PROCEDURE fk_wzorce_kopiuj(IN p_zrodlo INT, IN p_cel INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Copies the posting templates (with their lines) and the allocation
  -- templates of the year p_zrodlo into the year p_cel, each kind only when
  -- the target has none of it ("Wzorce dekretacji zostały już utworzone -
  -- pomijam." otherwise). The source year keeps its rows and keys; the
  -- copies get keys of their own, derived from the source key and the
  -- target year, and the lines follow their copied template. Needs a logged
  -- session whose person holds "ZapisyFK|zamkniecieroku" (the templates'
  -- own rights judge each row too). One unit with the target year's row
  -- locked. Answers Wynik (0) and Info, the lines of what was done.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_info TEXT DEFAULT '';
  DECLARE v_n INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_wzorce_kopiuj_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieroku') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do tworzenia wzorców dekretacji ("ZapisyFK|zamkniecieroku").';
  END IF;
  IF p_zrodlo <=> p_cel THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rok źródłowy i docelowy muszą być różne.';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_wzorce_kopiuj_sp;
  END IF;
  SET v_started = 1;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.lata_obrachunkowe WHERE idn = p_cel FOR UPDATE)
     OR NOT EXISTS (SELECT 1 FROM @AUTH@.lata_obrachunkowe WHERE idn = p_zrodlo) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak okresu obrachunkowego wzorców.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.wzordekr WHERE rok = p_cel FOR UPDATE) THEN
    SET v_info = 'Wzorce dekretacji zostały już utworzone - pomijam.';
  ELSE
    INSERT INTO @AUTH@.wzordekr (GUID, symbol, nazwa, rodzaj, grupyoperacji, rodzaj_numeru, rok)
    SELECT CONCAT('{', UPPER(MD5(CONCAT(GUID, p_cel))), '}'), symbol, nazwa, rodzaj, grupyoperacji, rodzaj_numeru, p_cel
      FROM @AUTH@.wzordekr WHERE rok = p_zrodlo ORDER BY idn;
    SET v_n = ROW_COUNT();
    INSERT INTO @AUTH@.wzordekrpo (GUID, wzordekrGUID, symbol, LP, stronaWN, rodzajkwoty, storno, kontoposr, konto,
                                   Wzorzec_Konta, wyroznik, magazyn, opis, sumuj, okres, kat0def, kat1def, kat2def,
                                   kat3def, kat4def, kat5def, kat6def, kat7def, kat8def, kat9def, katcol0, procent,
                                   GUID_definicja_skladnika_placy, przedrostek, lp_konto_przeciw, opis_opis,
                                   opis_pozycja, opis_kontrah, opis_nrdokmag, opis_nrdokfin, rok)
    SELECT CONCAT('{', UPPER(UUID()), '}'), CONCAT('{', UPPER(MD5(CONCAT(P.wzordekrGUID, p_cel))), '}'), P.symbol, P.LP,
           P.stronaWN, P.rodzajkwoty, P.storno, P.kontoposr, P.konto, P.Wzorzec_Konta, P.wyroznik, P.magazyn, P.opis,
           P.sumuj, P.okres, P.kat0def, P.kat1def, P.kat2def, P.kat3def, P.kat4def, P.kat5def, P.kat6def, P.kat7def,
           P.kat8def, P.kat9def, P.katcol0, P.procent, P.GUID_definicja_skladnika_placy, P.przedrostek,
           P.lp_konto_przeciw, P.opis_opis, P.opis_pozycja, P.opis_kontrah, P.opis_nrdokmag, P.opis_nrdokfin, p_cel
      FROM @AUTH@.wzordekrpo P JOIN @AUTH@.wzordekr W ON W.GUID = P.wzordekrGUID AND W.rok = p_zrodlo
     ORDER BY P.idn;
    SET v_info = CONCAT('Skopiowano wzorce dekretacji: ', v_n, '.');
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.wzordekr_alokacje WHERE rok = p_cel FOR UPDATE) THEN
    SET v_info = CONCAT(v_info, '\r', 'Wzorce alokacji zostały już utworzone - pomijam.');
  ELSE
    INSERT INTO @AUTH@.wzordekr_alokacje (GUID, Symbol, Opis, Typ_formuly, A_konto, B_konto, C_konto, A_kwota, B_kwota,
                                          C_kwota, A_rodzaj_kwoty, B_rodzaj_kwoty, C_rodzaj_kwoty, X_konto, Y_konto,
                                          X_strona, Y_strona, rok, A_k0, A_k1, A_k2, A_k3, A_k4, B_k0, B_k1, B_k2, B_k3,
                                          B_k4, C_k0, C_k1, C_k2, C_k3, C_k4, X_k0, X_k1, X_k2, X_k3, X_k4, Y_k0, Y_k1,
                                          Y_k2, Y_k3, Y_k4)
    SELECT CONCAT('{', UPPER(MD5(CONCAT(GUID, p_cel))), '}'), Symbol, Opis, Typ_formuly, A_konto, B_konto, C_konto,
           A_kwota, B_kwota, C_kwota, A_rodzaj_kwoty, B_rodzaj_kwoty, C_rodzaj_kwoty, X_konto, Y_konto, X_strona,
           Y_strona, p_cel, A_k0, A_k1, A_k2, A_k3, A_k4, B_k0, B_k1, B_k2, B_k3, B_k4, C_k0, C_k1, C_k2, C_k3, C_k4,
           X_k0, X_k1, X_k2, X_k3, X_k4, Y_k0, Y_k1, Y_k2, Y_k3, Y_k4
      FROM @AUTH@.wzordekr_alokacje WHERE rok = p_zrodlo ORDER BY idn;
    SET v_info = CONCAT(v_info, '\r', 'Skopiowano wzorce alokacji: ', ROW_COUNT(), '.');
  END IF;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_wzorce_kopiuj_sp;
  END IF;
  SELECT 0 AS Wynik, TRIM(LEADING '\r' FROM v_info) AS Info;
END
