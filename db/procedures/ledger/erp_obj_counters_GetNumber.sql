CREATE OR REPLACE PROCEDURE erp_obj_counters_GetNumber(IN p_klucz VARCHAR(50), OUT p_numer INT, IN p_kolumna VARCHAR(50),
                                                       IN p_typ INT, IN p_x INT, IN p_a VARCHAR(10), IN p_b VARCHAR(10),
                                                       IN p_tekst VARCHAR(50), IN p_rok INT, IN p_miesiac INT,
                                                       IN p_y INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The next number of the internal counter p_typ for the text p_tekst,
  -- the year p_rok and the month p_miesiac (104: the postings' evidence
  -- numbers "yyyy/mm/nnnn" the posting editor builds from it), given once
  -- and never again. Outside a transaction only, so the number is taken
  -- for good when the call returns and two stations never get one number.
  -- Needs a logged session whose person may enter postings
  -- ("zapisyfk|poziom" 2). p_klucz, p_kolumna, p_x, p_a, p_b and p_y are
  -- the callers' and not used.
BEGIN
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numeru nie pobiera się wewnątrz otwartej transakcji.';
  END IF;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF p_typ <> 104 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany licznik.';
  END IF;
  IF _sys_right_level('zapisyfk|poziom') < 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do wprowadzania zapisów księgowych ("zapisyfk|poziom").';
  END IF;
  IF IFNULL(p_rok, 0) NOT BETWEEN 1900 AND 9999 OR IFNULL(p_miesiac, 0) NOT BETWEEN 1 AND 12 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny okres licznika.';
  END IF;
  INSERT INTO @AUTH@.erp_obj_counters (typ, klucz, rok, miesiac, numer)
  VALUES (p_typ, LEFT(IFNULL(p_tekst, ''), 50), p_rok, p_miesiac, LAST_INSERT_ID(1))
  ON DUPLICATE KEY UPDATE numer = LAST_INSERT_ID(numer + 1);
  SET p_numer = LAST_INSERT_ID();
  IF NOT @@autocommit THEN
    COMMIT;
  END IF;
END
