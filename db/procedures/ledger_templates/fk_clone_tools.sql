CREATE OR REPLACE PROCEDURE fk_clone_tools(IN p_akcja VARCHAR(40), IN p_klucz VARCHAR(38), IN p_symbol VARCHAR(100),
                                           IN p_p1 VARCHAR(100), IN p_p2 VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'CLONE_WZORDEKR': copies the posting template p_klucz (GUID) with all
  -- its lines into a new template of the same fiscal year named p_symbol
  -- (trimmed, 1 to 20 characters, not used by another template of that
  -- year): new braced keys, the lines in their order. Needs a logged session
  -- whose person holds "FK_WZORCE_DEKRETACJI" at level 2. One unit (its own
  -- transaction or a savepoint inside the caller's); the source template is
  -- locked while it is copied, so two stations cloning into one symbol make
  -- one copy and a refusal. Answers info, status (1 copied) and GUID.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_rok INT DEFAULT NULL;
  DECLARE v_new VARCHAR(38) DEFAULT CONCAT('{', UPPER(UUID()), '}');
  DECLARE v_symbol VARCHAR(100) DEFAULT TRIM(IFNULL(p_symbol, ''));
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_clone_tools_sp;
    END IF;
    RESIGNAL;
  END;
  IF IFNULL(p_akcja, '') <> 'CLONE_WZORDEKR' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana operacja klonowania.';
  END IF;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('FK_WZORCE_DEKRETACJI') < 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia do zmian we wzorcach dekretacji ("FK_WZORCE_DEKRETACJI").';
  END IF;
  IF v_symbol = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj symbol nowego wzorca.';
  END IF;
  IF CHAR_LENGTH(v_symbol) > 20 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Symbol jest za długi!';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_clone_tools_sp;
  END IF;
  SET v_started = 1;
  SELECT rok INTO v_rok FROM @AUTH@.wzordekr WHERE GUID = p_klucz FOR UPDATE;
  IF v_rok IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak klonowanego wzorca dekretacji.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.wzordekr WHERE rok = v_rok AND symbol = v_symbol FOR UPDATE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wzorzec o tym symbolu już istnieje w tym roku obrachunkowym.';
  END IF;
  INSERT INTO @AUTH@.wzordekr (GUID, symbol, nazwa, rodzaj, grupyoperacji, rodzaj_numeru, rok)
  SELECT v_new, v_symbol, nazwa, rodzaj, grupyoperacji, rodzaj_numeru, rok FROM @AUTH@.wzordekr WHERE GUID = p_klucz;
  INSERT INTO @AUTH@.wzordekrpo (GUID, wzordekrGUID, symbol, LP, stronaWN, rodzajkwoty, storno, kontoposr, konto,
                                 Wzorzec_Konta, wyroznik, magazyn, opis, sumuj, okres, kat0def, kat1def, kat2def,
                                 kat3def, kat4def, kat5def, kat6def, kat7def, kat8def, kat9def, katcol0, procent,
                                 GUID_definicja_skladnika_placy, przedrostek, lp_konto_przeciw, opis_opis, opis_pozycja,
                                 opis_kontrah, opis_nrdokmag, opis_nrdokfin, rok)
  SELECT CONCAT('{', UPPER(UUID()), '}'), v_new, v_symbol, LP, stronaWN, rodzajkwoty, storno, kontoposr, konto,
         Wzorzec_Konta, wyroznik, magazyn, opis, sumuj, okres, kat0def, kat1def, kat2def, kat3def, kat4def, kat5def,
         kat6def, kat7def, kat8def, kat9def, katcol0, procent, GUID_definicja_skladnika_placy, przedrostek,
         lp_konto_przeciw, opis_opis, opis_pozycja, opis_kontrah, opis_nrdokmag, opis_nrdokfin, rok
    FROM @AUTH@.wzordekrpo WHERE wzordekrGUID = p_klucz ORDER BY LP, idn;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_clone_tools_sp;
  END IF;
  SELECT 'Utworzono kopię wzorca dekretacji:' AS info, 1 AS status, v_new AS GUID;
END
