CREATE OR REPLACE PROCEDURE fk_rok_zmien(IN p_idn INT, IN p_nazwa VARCHAR(100), IN p_databo DATE, IN p_datazamkniecia DATE,
                                         IN p_databz DATE, IN p_miesiace INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Changes the fiscal year p_idn: its name, its dates and the open months
  -- after the closing date (one number for every year, as the program
  -- reads it; changed by an administrator only). Refused: a start not
  -- before the end, a closing date outside the day before the start ..
  -- the end, ledger lines of the year outside the new dates, a closing date
  -- moved before closed (numbered) lines of the year, months outside 1..12.
  -- Needs a logged session whose person holds "ZapisyFK|zamkniecieroku".
  -- One unit with the year's row locked.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_months INT DEFAULT NULL;
  DECLARE v_admin INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_rok_zmien_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieroku') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do modyfikacji okresu obrachunkowego ("ZapisyFK|zamkniecieroku").';
  END IF;
  IF p_databo IS NULL OR p_databz IS NULL OR p_datazamkniecia IS NULL OR p_databo >= p_databz THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data BO musi być wcześniejsza niż data BZ.';
  END IF;
  IF p_datazamkniecia < ADDDATE(p_databo, INTERVAL -1 DAY) OR p_datazamkniecia > p_databz THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data zamknięcia musi leżeć w okresie (od dnia przed datą BO do daty BZ).';
  END IF;
  IF IFNULL(p_miesiace, 0) NOT BETWEEN 1 AND 12 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Liczba miesięcy dostępnych musi wynosić od 1 do 12.';
  END IF;
  SET v_admin = EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = _sys_session_person() AND Administrator = 1);
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_rok_zmien_sp;
  END IF;
  SET v_started = 1;
  SELECT miesiace_otwarte INTO v_months FROM @AUTH@.lata_obrachunkowe WHERE idn = p_idn FOR UPDATE;
  IF v_months IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak okresu obrachunkowego.';
  END IF;
  IF v_months <> p_miesiace AND NOT v_admin THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Liczbę miesięcy dostępnych zmienia tylko administrator.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE rok = p_idn AND (data_dowodu < p_databo OR data_dowodu > p_databz) LOCK IN SHARE MODE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapisy tego okresu leżą poza podanym zakresem dat.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE rok = p_idn AND status = 2 AND data_dowodu > p_datazamkniecia LOCK IN SHARE MODE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Po tej dacie zamknięcia są zapisy zamknięte: data zamknięcia nie może być wcześniejsza.';
  END IF;
  CALL _fk_zapisy_road(1);
  UPDATE @AUTH@.lata_obrachunkowe
     SET nazwa = LEFT(TRIM(IFNULL(p_nazwa, '')), 50), databo = p_databo, datazamkniecia = p_datazamkniecia, databz = p_databz
   WHERE idn = p_idn;
  IF v_months <> p_miesiace THEN
    UPDATE @AUTH@.lata_obrachunkowe SET miesiace_otwarte = p_miesiace;
  END IF;
  CALL _fk_zapisy_road(0);
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_rok_zmien_sp;
  END IF;
  SELECT 0 AS Wynik, 'Zmieniono okres obrachunkowy.' AS Info;
END
