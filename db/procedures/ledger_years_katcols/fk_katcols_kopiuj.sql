CREATE OR REPLACE PROCEDURE fk_katcols_kopiuj(IN p_zrodlo INT, IN p_cel INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Copies the column categories (katcols) of the fiscal year p_zrodlo into
  -- the fiscal year p_cel, which must have none: each row under its own
  -- kind, column and key. Answers Wynik (0 done, 1 refused) and Info: a
  -- target with categories is refused and nothing is written. Needs a
  -- logged session whose person holds "ZapisyFK|zamkniecieroku". One unit
  -- with the target year's row locked (two stations copy once, the other
  -- is refused); a session's temporary table of any name stands in for
  -- nothing (the logon schema's views are read).
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_name VARCHAR(100) DEFAULT NULL;
  DECLARE v_n BIGINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_katcols_kopiuj_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieroku') <= 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Brak uprawnień do tworzenia kategorii kolumnowych ("ZapisyFK|zamkniecieroku").';
  END IF;
  IF p_zrodlo IS NULL OR p_cel IS NULL OR p_zrodlo = p_cel THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak okresu obrachunkowego kategorii kolumnowych.';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_katcols_kopiuj_sp;
  END IF;
  SET v_started = 1;
  SELECT nazwa INTO v_name FROM @AUTH@.lata_obrachunkowe WHERE idn = p_cel FOR UPDATE;
  IF v_name IS NULL OR NOT EXISTS (SELECT 1 FROM @AUTH@.lata_obrachunkowe WHERE idn = p_zrodlo) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak okresu obrachunkowego kategorii kolumnowych.';
  END IF;
  SELECT COUNT(*) INTO v_count FROM @AUTH@.katcols WHERE rok = p_cel FOR UPDATE;
  IF v_count = 0 THEN
    INSERT INTO @AUTH@.katcols (typ, colnr, klucz, valuex, descr, nieaktywna, rok, kontofk, param1, param2, param3, param4,
                                param5, guidlink)
    SELECT typ, colnr, klucz, valuex, descr, nieaktywna, p_cel, kontofk, param1, param2, param3, param4, param5, guidlink
      FROM @AUTH@.katcols WHERE rok = p_zrodlo;
    SET v_n = ROW_COUNT();
  END IF;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_katcols_kopiuj_sp;
  END IF;
  IF v_count > 0 THEN
    SELECT 1 AS Wynik, CONCAT('UWAGA!!! Okres "', v_name, '" ma już kategorie kolumnowe (pozycji: ', v_count, ')!\r',
                              'Nie jest możliwe tworzenie kategorii kolumnowych.') AS Info;
  ELSE
    SELECT 0 AS Wynik, CONCAT('Pomyślnie zakończono tworzenie kategorii kolumnowych. (pozycji: ', v_n, ')') AS Info;
  END IF;
END
