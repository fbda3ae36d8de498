CREATE OR REPLACE PROCEDURE _numdok_take(IN p_table VARCHAR(20), IN p_rodzaj INT, IN p_series INT, IN p_year INT,
                                         IN p_pass_over INT, OUT p_nr INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Takes the next number of a series (numdok_taken: the table's name
  -- numdok or numwewn, the numbering kind, the series' warehouse group or 1,
  -- the year or 0) in the caller's transaction and answers it in p_nr. The
  -- kind must be one of operdoc and the series 1, a warehouse or group of
  -- Magazyny (or, for the cash kinds 20-22, their cash desk; 0 for the
  -- contract kinds of group 16): no series is made for what does not exist.
  -- The number is the row inserted: a rolled-back caller gives it back, and
  -- the next number after the series' last given one is tried first. A
  -- number given already (also inside this transaction) is passed over. A
  -- number another open transaction has just taken is waited for a second
  -- at a time: given back, it is taken here; given for good, the next is
  -- tried; held on by a transaction that has stopped going on (_numdok_stuck:
  -- an abandoned prepared XA branch, an idle connection) or for longer than
  -- the session's lock wait, it is passed over, so no transaction holds a
  -- series past its own statements. Nothing is locked by a read.
  -- p_pass_over 0 (a caller inside a function or trigger, where a lock
  -- wait's end cannot be handled) waits for a held number as any statement
  -- waits for a lock.
  -- Internal: called by the saves' numbering routines only (not granted).
BEGIN
  DECLARE v_nr INT;
  DECLARE v_state INT DEFAULT 0;
  DECLARE v_waited INT DEFAULT 0;
  DECLARE v_tries INT DEFAULT 0;
  DECLARE v_timeout BIGINT DEFAULT @@session.innodb_lock_wait_timeout;
  DECLARE v_lock VARCHAR(200);
  IF p_table IS NULL OR p_table NOT IN ('numdok', 'numwewn') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: nieznana tabela liczników.';
  END IF;
  IF p_rodzaj IS NULL OR p_series IS NULL OR p_year IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: brak rodzaju lub magazynu serii.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj)
     OR NOT (p_series = 1 OR (p_rodzaj IN (20, 21, 22) AND p_series > 0)
             OR (p_series = 0 AND EXISTS (SELECT 1 FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj
                                                                           AND MOD(MOD(grupa, 128) + 128, 128) = 16))
             OR EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = p_series OR grupa = p_series))
     OR NOT (p_year = 0 OR p_year BETWEEN 1900 AND 2999) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej serii numeracji dokumentów.';
  END IF;
  -- One save of a series at a time waits for a held number (the others
  -- wait here, for this statement only, at most ten seconds): two saves
  -- waiting on one number would both be handed its gap when its holder
  -- rolls back, and one of them would end in a deadlock.
  SET v_lock = CONCAT('numdok.', MD5(CONCAT_WS('.', DATABASE(), p_table, p_rodzaj, p_series, p_year)));
  WHILE IS_USED_LOCK(v_lock) = CONNECTION_ID() DO
    DO RELEASE_LOCK(v_lock);
  END WHILE;
  DO GET_LOCK(v_lock, 10);
  SELECT IFNULL(MAX(Nr), 0) + 1 INTO v_nr FROM @AUTH@.numdok_taken
   WHERE Tabela = p_table AND Rodzaj = p_rodzaj AND Magazyn = p_series AND Rok = p_year;
  take: LOOP
    SET v_state = 0, v_tries = v_tries + 1;
    IF v_tries > 100000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są zajęte.';
    END IF;
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1062 SET v_state = 1;
      DECLARE CONTINUE HANDLER FOR 1205 SET v_state = 2;
      IF p_pass_over THEN
        SET SESSION innodb_lock_wait_timeout = 1;
      END IF;
      -- The insert checks a duplicate under an exclusive lock: two saves
      -- waiting for one number do not both get it back from a rolled-back
      -- third and then lock each other out (a shared check would).
      INSERT INTO @AUTH@.numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr) VALUES (p_table, p_rodzaj, p_series, p_year, v_nr)
        ON DUPLICATE KEY UPDATE Nr = Nr;
      IF v_state = 0 AND ROW_COUNT() <> 1 THEN
        SET v_state = 1;
      END IF;
      SET SESSION innodb_lock_wait_timeout = v_timeout;
    END;
    IF v_state = 0 THEN
      LEAVE take;
    ELSEIF v_state = 1 THEN
      SET v_nr = v_nr + 1, v_waited = 0;
    ELSEIF _numdok_stuck() OR v_waited + 1 >= v_timeout THEN
      SET v_nr = v_nr + 1, v_waited = 0;
    ELSE
      SET v_waited = v_waited + 1;
    END IF;
  END LOOP;
  DO RELEASE_LOCK(v_lock);
  SET p_nr = v_nr;
END
