CREATE OR REPLACE PROCEDURE fk_rok_nowy(IN p_nazwa VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Makes the fiscal year after the last one: its number the highest plus
  -- one, opening the day after the last year's end (DataBO), closed up to
  -- the last year's end (DataZamkniecia), ending a year later (DataBZ), the
  -- open months of the last year; named p_nazwa (trimmed; "Rok <number>"
  -- when empty). With no year at all nothing is made ("Brak okresu
  -- obrachunkowego, po którym można założyć następny."). Needs a logged
  -- session whose person holds "ZapisyFK|zamkniecieroku". One unit; the
  -- last year's row is locked, so two stations make two years one after
  -- the other. Answers IDN, Nazwa, DataBO, DataZamkniecia, DataBZ.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_old INT DEFAULT NULL;
  DECLARE v_first INT DEFAULT NULL;
  DECLARE v_nazwa VARCHAR(100) DEFAULT TRIM(IFNULL(p_nazwa, ''));
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_rok_nowy_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieroku') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do założenia nowego okresu obrachunkowego ("ZapisyFK|zamkniecieroku").';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_rok_nowy_sp;
  END IF;
  SET v_started = 1;
  -- Stations make one year at a time: each first waits for the earliest
  -- year's row, so no two hold the gap after the last year at once (both
  -- holding it and inserting into it deadlocked).
  SELECT MIN(idn) INTO v_first FROM @AUTH@.lata_obrachunkowe FOR UPDATE;
  SELECT MAX(idn) INTO v_old FROM @AUTH@.lata_obrachunkowe FOR UPDATE;
  IF v_old IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak okresu obrachunkowego, po którym można założyć następny.';
  END IF;
  INSERT INTO @AUTH@.lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte)
  SELECT idn + 1, IF(v_nazwa = '', CONCAT('Rok ', idn + 1), LEFT(v_nazwa, 50)), ADDDATE(databz, INTERVAL 1 DAY), databz,
         ADDDATE(databz, INTERVAL 1 YEAR), miesiace_otwarte
    FROM @AUTH@.lata_obrachunkowe WHERE idn = v_old;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_rok_nowy_sp;
  END IF;
  SELECT idn AS IDN, nazwa AS Nazwa, databo AS DataBO, datazamkniecia AS DataZamkniecia, databz AS DataBZ
    FROM @AUTH@.lata_obrachunkowe WHERE idn = v_old + 1;
END
