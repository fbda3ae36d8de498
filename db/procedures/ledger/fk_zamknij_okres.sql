CREATE OR REPLACE PROCEDURE fk_zamknij_okres(IN p_rok INT, IN p_do DATE, IN p_akcja VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Closes the period of the fiscal year p_rok from its first day to p_do:
  -- the posted lines (status 1) of the period become closed (status 2) and
  -- take the journal's numbers, and the year's closing date becomes p_do.
  -- The numbers continue after the highest of the year's closed lines:
  -- entries (nr_dekretu) are the runs of one idnoper in the order
  -- data_dowodu, rodzaj_fk, idnoper, lp, lines (nr_pozycji) run over the
  -- year without restarting. Built here, in one unit with the year's row
  -- locked, so two stations closing at once number one after the other,
  -- lines being written meanwhile wait, and a failed or killed run leaves
  -- the period as it was; a closed line is never renumbered or changed.
  -- p_akcja 'SPRAWDZ' only checks and counts, 'ZAMKNIJ' closes.
  -- Answers Status (0 done or would be done, 1 stopped), Info (why it
  -- stopped, else a note), Dekretow and Pozycji (entries and lines the
  -- period takes), OstatniDekret, OstatniaPozycja (the highest numbers
  -- afterwards) and DataZamkniecia.
  -- Needs a logged session whose person has "ZapisyFK|zamkniecieokresu".
BEGIN
  DECLARE v_bo DATE DEFAULT NULL;
  DECLARE v_bz DATE DEFAULT NULL;
  DECLARE v_closed DATE DEFAULT NULL;
  DECLARE v_temp INT DEFAULT 0;
  DECLARE v_lines INT DEFAULT 0;
  DECLARE v_sum DECIMAL(19,4) DEFAULT 0;
  DECLARE v_last_entry INT DEFAULT 0;
  DECLARE v_last_line INT DEFAULT 0;
  DECLARE v_entries INT DEFAULT 0;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_status INT DEFAULT 0;
  DECLARE v_info VARCHAR(300) DEFAULT '';
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_zamknij_okres_sp;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _fk_zamkniecie_num;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieokresu') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do zamknięcia okresu księgowego ("ZapisyFK|zamkniecieokresu").';
  END IF;
  IF p_akcja NOT IN ('SPRAWDZ', 'ZAMKNIJ') OR p_do IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawne wywołanie zamknięcia okresu.';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_zamknij_okres_sp;
  END IF;
  SET v_started = 1;
  SELECT databo, databz, datazamkniecia INTO v_bo, v_bz, v_closed
    FROM @AUTH@.lata_obrachunkowe WHERE idn = p_rok FOR UPDATE;

  IF v_bo IS NULL OR p_do NOT BETWEEN v_bo AND v_bz THEN
    SET v_status = 1, v_info = 'Data zamknięcia musi zawierać się w roku obrachunkowym.';
  ELSEIF p_do < v_closed THEN
    SET v_status = 1, v_info = 'Data zamknięcia dekretów jest mniejsza niż data ostatnio zamykanych dekretów.';
  END IF;
  IF v_status = 0 THEN
    SELECT COUNT(*) INTO v_temp FROM @AUTH@.zapisy WHERE rok = p_rok AND status = 0 AND data_dowodu <= p_do;
    IF v_temp > 0 THEN
      SET v_status = 1,
          v_info = CONCAT('Podany okres zawiera dekrety (', v_temp, '), które nie zostały zaksięgowane.');
    END IF;
  END IF;
  IF v_status = 0 THEN
    SELECT COUNT(*), IFNULL(SUM(IF(stronaWN, -kwota, kwota)), 0) INTO v_lines, v_sum
      FROM @AUTH@.zapisy WHERE rok = p_rok AND status = 1 AND data_dowodu BETWEEN v_bo AND p_do AND pozabilans = 0;
    IF v_lines = 0 THEN
      SET v_info = 'Brak zapisów w podanym okresie!';
    ELSEIF ABS(v_sum) >= 0.0001 THEN
      SET v_status = 1, v_info = CONCAT('Podany okres nie bilansuje się (Saldo = ', FORMAT(v_sum, 6, 'pl_PL'), ').');
    END IF;
  END IF;
  IF v_status = 0 THEN
    SELECT IFNULL(MAX(nr_dekretu), 0), IFNULL(MAX(nr_pozycji), 0) INTO v_last_entry, v_last_line
      FROM @AUTH@.zapisy WHERE rok = p_rok AND status = 2 AND data_dowodu >= v_bo;
    DROP TEMPORARY TABLE IF EXISTS _fk_zamkniecie_num;
    CREATE TEMPORARY TABLE _fk_zamkniecie_num (GUID VARCHAR(38) NOT NULL PRIMARY KEY, nr_dekretu INT NOT NULL,
                                               nr_pozycji INT NOT NULL) ENGINE=InnoDB;
    INSERT INTO _fk_zamkniecie_num (GUID, nr_dekretu, nr_pozycji)
    SELECT GUID,
           v_last_entry + SUM(nowy) OVER (ORDER BY data_dowodu, rodzaj_fk, idnoper, lp, GUID ROWS UNBOUNDED PRECEDING),
           v_last_line + ROW_NUMBER() OVER (ORDER BY data_dowodu, rodzaj_fk, idnoper, lp, GUID)
      FROM (SELECT GUID, data_dowodu, rodzaj_fk, idnoper, lp,
                   IF(LAG(idnoper) OVER (ORDER BY data_dowodu, rodzaj_fk, idnoper, lp, GUID) <=> idnoper, 0, 1) AS nowy
              FROM @AUTH@.zapisy WHERE rok = p_rok AND status = 1 AND data_dowodu BETWEEN v_bo AND p_do) s;
    SET v_count = ROW_COUNT();
    SELECT IFNULL(MAX(nr_dekretu), v_last_entry) - v_last_entry INTO v_entries FROM _fk_zamkniecie_num;
    IF v_count = 0 THEN
      SET v_status = 1, v_info = 'Brak dekretów w podanym okresie';
    ELSEIF p_akcja = 'ZAMKNIJ' THEN
      CALL _fk_zapisy_road(1);
      UPDATE @AUTH@.zapisy z JOIN _fk_zamkniecie_num n ON n.GUID = z.GUID
         SET z.nr_dekretu = n.nr_dekretu, z.nr_pozycji = n.nr_pozycji, z.status = 2;
      UPDATE @AUTH@.lata_obrachunkowe SET datazamkniecia = p_do WHERE idn = p_rok;
      SET v_closed = p_do;
      CALL _fk_zapisy_road(0);
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _fk_zamkniecie_num;
  END IF;
  IF v_own THEN
    IF v_status = 0 AND p_akcja = 'ZAMKNIJ' THEN
      COMMIT;
    ELSE
      ROLLBACK;
    END IF;
  ELSE
    IF v_status = 0 AND p_akcja = 'ZAMKNIJ' THEN
      RELEASE SAVEPOINT fk_zamknij_okres_sp;
    ELSE
      ROLLBACK TO SAVEPOINT fk_zamknij_okres_sp;
    END IF;
  END IF;
  SELECT v_status AS Status, v_info AS Info, IF(v_status = 0, v_entries, 0) AS Dekretow,
         IF(v_status = 0, v_count, 0) AS Pozycji, v_last_entry + IF(v_status = 0, v_entries, 0) AS OstatniDekret,
         v_last_line + IF(v_status = 0, v_count, 0) AS OstatniaPozycja, v_closed AS DataZamkniecia;
END
