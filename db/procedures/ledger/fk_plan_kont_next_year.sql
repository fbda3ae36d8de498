CREATE OR REPLACE PROCEDURE fk_plan_kont_next_year()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The chart of accounts of the next year: every account of the last year
  -- in the chart is copied into the year after it (idn new, guid
  -- md5(year, symbol_fmt), guid_poprzedni_rok the account it comes from),
  -- and that year's fiscal-years row is made anew from the last year's,
  -- its dates a year later (a row already there is replaced, not doubled).
  -- Needs a logged program session whose person has "ZapisyFK|zamkniecieroku".
  -- One unit (its own transaction, or behind a savepoint inside the
  -- caller's): a failure leaves no part of the new chart; the chart's rows
  -- of the last year are locked, so two stations at once make two years one
  -- after the other, never one year twice. Answers NewYear and Accounts.
  -- The tables are reached through the logon schema's views, so no
  -- temporary table of the session stands in for them.
BEGIN
  DECLARE v_old INT DEFAULT 0;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_n BIGINT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    WHILE IFNULL(LASTVAL(@AUTH@.plankont_copy_seq) % 2, 0) = 1 DO
      DO NEXTVAL(@AUTH@.plankont_copy_seq);
    END WHILE;
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_plan_kont_next_year_sp;
    END IF;
    RESIGNAL;
  END;

  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('ZapisyFK|zamkniecieroku') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do utworzenia planu kont na kolejny rok.';
  END IF;

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_plan_kont_next_year_sp;
  END IF;
  SET v_started = 1;

  SELECT IFNULL(MAX(Rok), 0) INTO v_old FROM @AUTH@.plankont FOR UPDATE;
  IF v_old = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Plan kont jest pusty: nie ma z czego utworzyć planu na kolejny rok.';
  END IF;

  CALL _fk_plan_kont_copy(v_old, v_old + 1, 1, v_count);

  DELETE FROM @AUTH@.lata_obrachunkowe WHERE idn = v_old + 1;
  INSERT INTO @AUTH@.lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte)
  SELECT idn + 1, IF(nazwa REGEXP '^[0-9]+$', CAST(nazwa AS SIGNED) + 1, idn + 1), ADDDATE(databo, INTERVAL 1 YEAR),
         ADDDATE(datazamkniecia, INTERVAL 1 YEAR), ADDDATE(databz, INTERVAL 1 YEAR), miesiace_otwarte
    FROM @AUTH@.lata_obrachunkowe WHERE idn = v_old;

  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_plan_kont_next_year_sp;
  END IF;
  SELECT v_old + 1 AS NewYear, v_count AS Accounts;
END
