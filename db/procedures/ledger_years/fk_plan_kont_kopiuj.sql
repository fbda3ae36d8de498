CREATE OR REPLACE PROCEDURE fk_plan_kont_kopiuj(IN p_zrodlo INT, IN p_cel INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Copies the chart of accounts of the year p_zrodlo into the year p_cel,
  -- which must have none: every account with a new key, the key it comes
  -- from in guid_poprzedni_rok. Answers Wynik (0 done, 1 refused) and Info:
  -- a target with accounts is refused with "UWAGA!!! Plan kont okresu "…"
  -- zawiera już konta (kont: n)!" and nothing is written. Needs a logged
  -- session whose person holds "ZapisyFK|zamkniecieroku". One unit with the
  -- target year's row locked (two stations copy once, the other is
  -- refused); no table is shared between stations.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_name VARCHAR(100) DEFAULT NULL;
  DECLARE v_n BIGINT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    WHILE IFNULL(LASTVAL(@AUTH@.plankont_copy_seq) % 2, 0) = 1 DO
      DO NEXTVAL(@AUTH@.plankont_copy_seq);
    END WHILE;
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_plan_kont_kopiuj_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieroku') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do tworzenia planu kont ("ZapisyFK|zamkniecieroku").';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_plan_kont_kopiuj_sp;
  END IF;
  SET v_started = 1;
  SELECT nazwa INTO v_name FROM @AUTH@.lata_obrachunkowe WHERE idn = p_cel FOR UPDATE;
  IF v_name IS NULL OR NOT EXISTS (SELECT 1 FROM @AUTH@.lata_obrachunkowe WHERE idn = p_zrodlo) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak okresu obrachunkowego planu kont.';
  END IF;
  SELECT COUNT(*) INTO v_count FROM @AUTH@.plankont WHERE Rok = p_cel FOR UPDATE;
  IF v_count = 0 THEN
    CALL _fk_plan_kont_copy(p_zrodlo, p_cel, 0, v_n);
    SET v_count = 0;
  END IF;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_plan_kont_kopiuj_sp;
  END IF;
  IF v_count > 0 THEN
    SELECT 1 AS Wynik, CONCAT('UWAGA!!! Plan kont okresu "', v_name, '" zawiera już konta (kont: ', v_count, ')!\r',
                              'Nie jest możliwe tworzenie tego planu kont.') AS Info;
  ELSE
    SELECT 0 AS Wynik, CONCAT('Pomyślnie zakończono tworzenie planu kont. (kont: ', v_n, ')') AS Info;
  END IF;
END
