CREATE OR REPLACE PROCEDURE fk_klonuj_dekret(IN p_zrodlo VARCHAR(38), IN p_nowy VARCHAR(38), IN p_storno INT,
                                             IN p_data DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Copies every line of the posting p_zrodlo into the posting p_nowy (a
  -- new one when empty) dated p_data (data_dowodu and data_oper): the copy
  -- keeps accounts, sides, amounts, descriptions, categories, kinds, lp and
  -- templates, is temporary, unnumbered and unposted, with "*" before its
  -- evidence number, new braced line keys and the fiscal year whose dates
  -- hold p_data. With p_storno the amounts are negated and the kinds turn
  -- into their storno counterparts (BO 1 into SBO 2, NOR 3 into SNOR 4 and
  -- back; a kind 0 line stays 0). Every line is judged by the lines' guard
  -- as a new one (right, the account in the target year's chart, an open
  -- date), all in one unit: a copy into a closed month or a year without a
  -- chart account is refused whole.
  -- Answers Dekret (the new posting's key) and GUID (the key of one line).
BEGIN
  DECLARE v_year INT DEFAULT NULL;
  DECLARE v_new VARCHAR(38);
  DECLARE v_line VARCHAR(38) DEFAULT NULL;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_klonuj_dekret_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF p_data IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj datę klonowanego zapisu.';
  END IF;
  SELECT idn INTO v_year FROM @AUTH@.lata_obrachunkowe WHERE p_data BETWEEN databo AND databz ORDER BY idn DESC LIMIT 1;
  IF v_year IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data klonowanego zapisu nie należy do żadnego roku obrachunkowego.';
  END IF;
  SET v_new = IF(IFNULL(p_nowy, '') = '', CONCAT('{', UPPER(UUID()), '}'), LEFT(p_nowy, 38));
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_klonuj_dekret_sp;
  END IF;
  SET v_started = 1;
  SELECT COUNT(*) INTO v_count FROM @AUTH@.zapisy WHERE idnoper = p_zrodlo;
  IF v_count = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zapisów klonowanego dekretu.';
  END IF;
  INSERT INTO @AUTH@.zapisy (GUID, idnoper, lp, status, status_flag, rodzaj_fk, konto, stronaWN, kwota, opis,
                             data_dowodu, data_oper, data_ksiegowania, data_korekty, Czy_Korekta, numer_dok,
                             RodzajDowodu, rok, nr_dekretu, nr_pozycji, idnwaluty, kurs_waluty, uid, katcol0, katcol1,
                             katcol2, katcol3, katcol4, katcol5, katcol6, katcol7, katcol8, katcol9, pozabilans,
                             wzordekr, Id_Obcy, ID_Bazy)
  SELECT CONCAT('{', UPPER(UUID()), '}'), v_new, lp, 0, 0,
         IF(p_storno, CASE rodzaj_fk WHEN 1 THEN 2 WHEN 2 THEN 1 WHEN 3 THEN 4 WHEN 4 THEN 3 ELSE rodzaj_fk END, rodzaj_fk),
         konto, stronaWN, IF(p_storno, -kwota, kwota), opis, p_data, p_data, NULL, NULL, 0,
         LEFT(CONCAT('*', numer_dok), 38), RodzajDowodu, v_year, 0, 0, idnwaluty, kurs_waluty, '', katcol0, katcol1,
         katcol2, katcol3, katcol4, katcol5, katcol6, katcol7, katcol8, katcol9, pozabilans, wzordekr, Id_Obcy, ID_Bazy
    FROM @AUTH@.zapisy WHERE idnoper = p_zrodlo ORDER BY lp, idn;
  SELECT GUID INTO v_line FROM @AUTH@.zapisy WHERE idnoper = v_new AND status = 0 ORDER BY lp, idn LIMIT 1;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_klonuj_dekret_sp;
  END IF;
  SELECT v_new AS Dekret, v_line AS GUID;
END
