CREATE OR REPLACE PROCEDURE _number_series_lock(IN p_family INT, IN p_name VARCHAR(30), IN p_rodzaj INT,
                                                IN p_magazyn INT, IN p_key VARCHAR(50), IN p_year INT,
                                                IN p_pass_over INT, OUT p_state INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Locks a series' row of _number_series to the caller's commit, by its
  -- key where it stands (a record lock, no gap). p_state: 1 locked; -1 no
  -- such row (nothing locked); 0 not waited for: held by a transaction that
  -- has stopped going on (_numdok_stuck: an abandoned prepared XA branch,
  -- an idle connection: judged after each second's wait) or for longer than
  -- the session's lock wait. A row another draw holds is waited for a
  -- second at a time; p_pass_over 0 (a
  -- caller inside a function or trigger) waits for it as any statement
  -- waits for a lock.
  -- Internal: called by _number_take only (not granted).
BEGIN
  DECLARE v_exists, v_have, v_waited INT DEFAULT 0;
  DECLARE v_timeout BIGINT DEFAULT @@session.innodb_lock_wait_timeout;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_have = 0;
  -- Looked for without a lock first: a locking read of a row that is not
  -- there would lock the gap where another draw makes a row.
  SELECT COUNT(*) INTO v_exists FROM @AUTH@._number_series
   WHERE Rodzina = p_family AND Nazwa = p_name AND Rodzaj = p_rodzaj AND Magazyn = p_magazyn AND Klucz = p_key
     AND Rok = p_year;
  SET p_state = IF(v_exists, 0, -1);
  IF v_exists AND NOT p_pass_over THEN
    SELECT 1 INTO v_have FROM @AUTH@._number_series
     WHERE Rodzina = p_family AND Nazwa = p_name AND Rodzaj = p_rodzaj AND Magazyn = p_magazyn AND Klucz = p_key
       AND Rok = p_year FOR UPDATE;
    SET p_state = 1;
  ELSEIF v_exists THEN
    series: LOOP
      SET v_have = 0;
      SELECT 1 INTO v_have FROM @AUTH@._number_series
       WHERE Rodzina = p_family AND Nazwa = p_name AND Rodzaj = p_rodzaj AND Magazyn = p_magazyn AND Klucz = p_key
         AND Rok = p_year FOR UPDATE SKIP LOCKED;
      IF v_have THEN
        SET p_state = 1;
        LEAVE series;
      END IF;
      -- Waited for a second before its holder is judged: a connection
      -- killed in its save has given the row back by then.
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1205 SET v_have = 0;
        SET SESSION innodb_lock_wait_timeout = 1;
        SELECT 1 INTO v_have FROM @AUTH@._number_series
         WHERE Rodzina = p_family AND Nazwa = p_name AND Rodzaj = p_rodzaj AND Magazyn = p_magazyn AND Klucz = p_key
           AND Rok = p_year FOR UPDATE;
        SET SESSION innodb_lock_wait_timeout = v_timeout;
      END;
      IF v_have THEN
        SET p_state = 1;
        LEAVE series;
      END IF;
      SET v_waited = v_waited + 1;
      IF v_waited >= v_timeout OR _numdok_stuck() THEN
        LEAVE series;
      END IF;
    END LOOP;
  END IF;
END
