CREATE OR REPLACE PROCEDURE oppo_wstaw_nowe()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The new positions a station wrote into its temporary table oppo_nowe
  -- (the columns of oppo with idn 0, numbered by its own key lp_nowe, made
  -- by the station as CREATE TEMPORARY TABLE oppo_nowe (lp_nowe ... PRIMARY
  -- KEY) SELECT * FROM oppo LIMIT 0) go into oppo in one statement, in
  -- lp_nowe's order, the server numbering their idn; oppo_nowe is left
  -- empty. Answers one row: the first idn given and the count of rows.
  -- The rows' insert triggers leave their work to this routine (the
  -- deferral of oppo_bulk_seq, odd only around that statement, even again
  -- on every exit), which does it once for all of them as the triggers do
  -- it for each: the documents' guard asked about each header (idnoper,
  -- GUIDNg) the rows name, its rows read with a shared lock as a trigger's
  -- read of them is; after the insert, a receipt and an issue row of
  -- oppo_mag for each position in key order, each only for a warehouse it
  -- names; and each document's kept volume moved by the sum of its rows'
  -- quantity times the goods' volume, the cards read with a shared lock as
  -- an INSERT ... SELECT reads them (the products are exact in the sum's
  -- type, so one sum of them is the rows' sums one by one).
  -- The insert holds the table's key counter for its statement (it does
  -- not count its rows in advance): another station's new positions wait
  -- for the rows alone, not for their trigger work.
  -- The columns copied are read from the table itself, so a column added
  -- to oppo is copied too. A station's oppo_nowe holds only what it could
  -- have inserted into oppo itself: the guard judges every header named.
  -- It runs in the caller's transaction (in a savepoint of it, or in a
  -- transaction of its own when there is none), whole or absent: an error
  -- or a kill takes its work back, empties oppo_nowe and is passed on.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_stage INT DEFAULT 0;
  DECLARE v_n BIGINT DEFAULT 0;
  DECLARE v_first BIGINT DEFAULT 0;
  DECLARE v_count BIGINT DEFAULT 0;
  DECLARE v_last BIGINT DEFAULT 0;
  DECLARE v_step BIGINT DEFAULT @@SESSION.auto_increment_increment;
  DECLARE v_idn INT;
  DECLARE v_guidng VARCHAR(38);
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_columns LONGTEXT;
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE c_headers CURSOR FOR
    SELECT DISTINCT idnoper, GUIDNg FROM oppo_nowe;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    BEGIN
      -- Each step is repeated until no kill cut it: a kill of one of these
      -- statements skips only that statement.
      DECLARE v_cut INT DEFAULT 0;
      DECLARE CONTINUE HANDLER FOR 1317 SET v_cut = 1;
      deferral: LOOP
        IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
          LEAVE deferral;
        END IF;
        DO NEXTVAL(@AUTH@.oppo_bulk_seq);
      END LOOP;
      back: LOOP
        SET v_cut = 0;
        IF v_own AND v_stage > 0 THEN
          ROLLBACK;
        ELSEIF v_stage > 0 THEN
          ROLLBACK TO SAVEPOINT oppo_wstaw_nowe;
        END IF;
        IF v_cut = 0 THEN
          LEAVE back;
        END IF;
      END LOOP;
      -- The staged rows go too: the caller writes them anew, one by one.
      emptied: LOOP
        SET v_cut = 0;
        BEGIN
          -- A missing table has nothing to empty.
          DECLARE CONTINUE HANDLER FOR 1317 SET v_cut = 1;
          DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
          DELETE FROM oppo_nowe;
        END;
        IF v_cut = 0 THEN
          LEAVE emptied;
        END IF;
      END LOOP;
      SET SESSION group_concat_max_len = v_len;
      SET @oppo_wstaw_nowe = NULL;
    END;
    RESIGNAL;
  END;
  -- The rows are known by the numbers the insert gave them: only a server
  -- that numbers one statement's rows consecutively tells them so.
  IF @@GLOBAL.innodb_autoinc_lock_mode >= 2 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'oppo_wstaw_nowe: serwer nie numeruje kolejno wierszy jednego polecenia.';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT oppo_wstaw_nowe;
  END IF;
  SET v_stage = 1;

  -- The guard, once for each header the rows name (the triggers ask it for
  -- each row: the header's row read with a shared lock, by key and by GUID).
  OPEN c_headers;
  guard: LOOP
    SET v_done = 0;
    FETCH c_headers INTO v_idn, v_guidng;
    IF v_done THEN
      LEAVE guard;
    END IF;
    IF IFNULL(v_idn, 0) > 0 THEN
      SELECT COUNT(*) INTO v_n FROM @AUTH@.opng_core WHERE idn = v_idn LOCK IN SHARE MODE;
    END IF;
    IF IFNULL(v_guidng, '') <> '' THEN
      SELECT COUNT(*) INTO v_n FROM @AUTH@.opng_core WHERE GUID = v_guidng LOCK IN SHARE MODE;
    END IF;
    CALL _oppo_guard(v_idn, v_guidng);
  END LOOP;
  CLOSE c_headers;

  SET SESSION group_concat_max_len = 1048576;
  SELECT GROUP_CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`' ORDER BY ORDINAL_POSITION SEPARATOR ', ')
    INTO v_columns
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'oppo' AND COLUMN_NAME <> 'idn';
  SET SESSION group_concat_max_len = v_len;
  SET @oppo_wstaw_nowe = CONCAT('INSERT INTO @AUTH@.oppo (', v_columns, ') SELECT ', v_columns,
                                ' FROM oppo_nowe ORDER BY lp_nowe');
  PREPARE oppo_wstaw_nowe_st FROM @oppo_wstaw_nowe;
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
  UNTIL v_n % 2 = 1 END REPEAT;
  EXECUTE oppo_wstaw_nowe_st;
  SET v_count = ROW_COUNT();
  SET v_first = LAST_INSERT_ID();
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
  UNTIL v_n % 2 = 0 END REPEAT;
  DEALLOCATE PREPARE oppo_wstaw_nowe_st;
  SET @oppo_wstaw_nowe = NULL;

  IF v_count > 0 THEN
    -- The statement's rows hold the numbers v_first, v_first + step, ...
    -- (the server numbers one statement's rows consecutively).
    SET v_last = v_first + (v_count - 1) * v_step;
    INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
      SELECT P.GUID, P.IdnTowr, IF(S.side = 1, P.domagazynu, P.zmagazynu),
             IF(S.side = 1, 1, -1) * _oppo_ilosc_ruchu(P.rodzaj, P.ilosc),
             IF(S.side = 1, 1, -1) * _oppo_ilosc_ruchu(P.rodzaj, P.ilosc) > 0
               OR (_oppo_ilosc_ruchu(P.rodzaj, P.ilosc) = 0 AND S.side = 1), P.tymczasowa
        FROM @AUTH@.oppo_core P
        JOIN (SELECT 1 AS side UNION ALL SELECT 2) S
       WHERE P.idn BETWEEN v_first AND v_last AND MOD(P.idn - v_first, v_step) = 0
         AND IF(S.side = 1, P.domagazynu, P.zmagazynu) > 0
       ORDER BY P.idn, S.side;
    INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc)
      SELECT P.GUIDNg, SUM(P.ilosc * CAST(Tw.objetosc AS DECIMAL(30,10)))
        FROM @AUTH@.oppo_core P
        JOIN @AUTH@.TowrNg_objetosc Tw ON Tw.GUID = P.IdnTowr
       WHERE P.idn BETWEEN v_first AND v_last AND MOD(P.idn - v_first, v_step) = 0
         AND P.ilosc <> 0 AND CAST(Tw.objetosc AS DECIMAL(30,10)) <> 0
       GROUP BY P.GUIDNg
       ORDER BY P.GUIDNg
      ON DUPLICATE KEY UPDATE objetosc = objetosc + VALUES(objetosc);
  END IF;
  DELETE FROM oppo_nowe;

  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT oppo_wstaw_nowe;
  END IF;
  SELECT v_first AS first_idn, v_count AS n;
END
