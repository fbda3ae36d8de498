CREATE OR REPLACE PROCEDURE _number_take(IN p_text_series INT, IN p_name VARCHAR(30), IN p_rodzaj INT,
                                         IN p_series INT, IN p_key VARCHAR(50), IN p_year INT, IN p_pass_over INT,
                                         OUT p_nr INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Takes the next number of a series in the caller's transaction and
  -- answers it in p_nr: of the documents' series (p_text_series 0:
  -- numdok_taken, the counter table p_name numdok or numwewn, the kind, the
  -- series' warehouse group p_series, the year) or of a text series
  -- (p_text_series 1: auto_num, the series' name p_name, the kind, the key
  -- text p_key, the year). The callers check the series exists. The number
  -- is the row inserted: a rolled-back caller gives it back, and the next
  -- number after the series' last given one is tried first. A number given
  -- already (also inside this transaction) is passed over. The series' own
  -- row is locked first, to the caller's commit (below), so the number
  -- follows the one the last draw committed; a number another open
  -- transaction holds (a draw that went on without the series' row) is
  -- waited for a second at a time: given back, it is taken here; given for
  -- good, the next is tried; held on by a transaction that has stopped
  -- going on (_numdok_stuck) or for longer than the session's lock wait, it
  -- is passed over. No named lock is taken: any session could hold its name.
  -- p_pass_over 0 (a caller inside a function or trigger, where a lock
  -- wait's end cannot be handled) waits for a held number as any statement
  -- waits for a lock.
  -- Internal: called by _numdok_take and auto_num_tools only (not granted).
BEGIN
  DECLARE v_nr INT;
  DECLARE v_state INT DEFAULT 0;
  DECLARE v_waited INT DEFAULT 0;
  DECLARE v_tries INT DEFAULT 0;
  DECLARE v_rows INT DEFAULT 0;
  DECLARE v_timeout BIGINT DEFAULT @@session.innodb_lock_wait_timeout;
  DECLARE v_key VARCHAR(50) DEFAULT IFNULL(p_key, '');
  DECLARE v_have, v_exists INT DEFAULT 0;
  -- One draw of a series at a time takes its next number: the series' own
  -- row (_number_series) locked to the draw's commit, which the save makes
  -- right after its numbers. Two draws waiting on one held number would
  -- both be handed it back when its holder rolls back, and one of them
  -- would end in a deadlock. A row another draw holds is waited for a
  -- second at a time; one held by a transaction that has stopped going on
  -- (_numdok_stuck: an abandoned prepared XA branch, an idle connection),
  -- or for longer than the session's lock wait, is not waited for: the
  -- draw goes on without it, passing over what that holder took
  -- (_number_series_lock). p_pass_over 0 waits for the row as any
  -- statement waits for a lock.
  -- A series' first draw (a new year's, a new kind's) makes its row while
  -- it holds the one row that always stands (family 9), so no two draws
  -- make one row at once.
  -- A text series is drawn by saves that go on after their number (the
  -- registry office's letters) and holds no row: its draws pass over a
  -- number another open transaction holds.
  IF p_text_series THEN
    SET v_have = 0;
  ELSE
    CALL _number_series_lock(p_text_series, p_name, p_rodzaj, IF(p_text_series, 0, p_series),
                             IF(p_text_series, v_key, ''), p_year, p_pass_over, v_have);
  END IF;
  IF v_have = -1 THEN
    CALL _number_series_lock(9, '', 0, 0, '', 0, p_pass_over, v_exists);
    INSERT IGNORE INTO @AUTH@._number_series (Rodzina, Nazwa, Rodzaj, Magazyn, Klucz, Rok)
      VALUES (p_text_series, p_name, p_rodzaj, IF(p_text_series, 0, p_series), IF(p_text_series, v_key, ''), p_year);
    CALL _number_series_lock(p_text_series, p_name, p_rodzaj, IF(p_text_series, 0, p_series),
                             IF(p_text_series, v_key, ''), p_year, p_pass_over, v_have);
  END IF;
  SET v_waited = 0;
  -- The series' last number is the last key of its index range, read
  -- backwards: MAX(Nr) over parameters (not constants) reads the whole
  -- series' range, so a year's thousands of numbers were read on every draw
  -- while the other stations waited for the series.
  -- A plain read of the last key (an empty series starts at 1) costs about
  -- half the scalar subquery's, and a save's second take runs while its
  -- first series waits for the commit.
  BEGIN
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_nr = 1;
    IF p_text_series THEN
      SELECT Nr + 1 INTO v_nr FROM @AUTH@.auto_num
       WHERE Nazwa = p_name AND Rodzaj = p_rodzaj AND Klucz = v_key AND Rok = p_year
       ORDER BY Nr DESC LIMIT 1;
    ELSE
      SELECT Nr + 1 INTO v_nr FROM @AUTH@.numdok_taken
       WHERE Tabela = p_name AND Rodzaj = p_rodzaj AND Magazyn = p_series AND Rok = p_year
       ORDER BY Nr DESC LIMIT 1;
    END IF;
  END;
  take: LOOP
    SET v_state = 0, v_tries = v_tries + 1;
    IF v_tries > 100000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru: kolejne numery serii są zajęte.';
    END IF;
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1062 SET v_state = 1;
      DECLARE CONTINUE HANDLER FOR 1205 SET v_state = 2;
      IF p_pass_over THEN
        SET SESSION innodb_lock_wait_timeout = 1;
      END IF;
      -- The insert checks a duplicate under a shared lock, which a number
      -- given for good keeps to the draw's commit: the next draw, whose
      -- snapshot may be older than the numbers given since, checks the same
      -- numbers on its way up and is not held by this one's lock until
      -- this draw's commit (an exclusive check held it, so every draw
      -- walked the numbers given during its own save only after the one
      -- before it had committed). Only the holder of the series' lock
      -- waits for a held number, so no two draws wait for one number and
      -- both get it back when its holder rolls back.
      IF p_text_series THEN
        INSERT IGNORE INTO @AUTH@.auto_num (Nazwa, Rodzaj, Klucz, Rok, Nr) VALUES (p_name, p_rodzaj, v_key, p_year, v_nr);
        SET v_rows = ROW_COUNT();
      ELSE
        INSERT IGNORE INTO @AUTH@.numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr)
          VALUES (p_name, p_rodzaj, p_series, p_year, v_nr);
        SET v_rows = ROW_COUNT();
      END IF;
      IF v_state = 0 AND v_rows <> 1 THEN
        SET v_state = 1;
      END IF;
      SET SESSION innodb_lock_wait_timeout = v_timeout;
    END;
    IF v_state = 0 THEN
      LEAVE take;
    ELSEIF v_state = 1 OR _numdok_stuck() OR v_waited + 1 >= v_timeout THEN
      SET v_nr = v_nr + 1, v_waited = 0;
    ELSE
      SET v_waited = v_waited + 1;
    END IF;
  END LOOP;
  SET p_nr = v_nr;
END
