CREATE OR REPLACE PROCEDURE auto_num_tools(IN p_action VARCHAR(30), IN p_name VARCHAR(30), IN p_rodzaj INT,
                                           IN p4 VARCHAR(50), IN p5 VARCHAR(50), IN p6 VARCHAR(50),
                                           IN p_klucz VARCHAR(50), IN p_rok INT, IN p_miesiac INT,
                                           IN p10 VARCHAR(50), IN p11 VARCHAR(50), IN p12 VARCHAR(50),
                                           IN p_prefix VARCHAR(50), IN p14 VARCHAR(50), IN p15 VARCHAR(50),
                                           IN p16 VARCHAR(50), OUT p_nr INT, OUT p_text VARCHAR(120))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'INC_NUM_TEXT': draws the next number of the text series named p_name
  -- ('oper_wewn': the register numbers of the registry office) for the kind,
  -- the key text p_klucz (the proof kind) and the year p_rok, and answers it
  -- in p_nr and as text in p_text: "<number>/<year>", led by p_prefix and a
  -- slash when p_prefix is not empty. Every number given is a row of
  -- auto_num, inserted in the caller's transaction: a rolled-back save gives
  -- its number back, and two stations never get one number. No row is
  -- locked by a read or an update: a number another open transaction has
  -- just taken is waited for a second at a time, and passed over when its
  -- holder has stopped going on (_numdok_stuck) or holds it past the
  -- session's lock wait, so no client's transaction holds the series past
  -- this statement. The counters are reached through the logon schema's
  -- view, so a session's temporary table of their name hands out no
  -- numbers.
BEGIN
  DECLARE v_nr INT;
  DECLARE v_state INT DEFAULT 0;
  DECLARE v_waited INT DEFAULT 0;
  DECLARE v_tries INT DEFAULT 0;
  DECLARE v_timeout BIGINT DEFAULT @@session.innodb_lock_wait_timeout;
  DECLARE v_klucz VARCHAR(50) DEFAULT IFNULL(p_klucz, '');
  DECLARE v_lock VARCHAR(200);
  SET p_nr = NULL, p_text = NULL;
  IF p_action IS NULL OR p_action <> 'INC_NUM_TEXT' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: nieznana operacja.';
  END IF;
  IF p_name IS NULL OR p_name NOT IN ('oper_wewn') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: nieznana seria numeracji.';
  END IF;
  IF p_rodzaj IS NULL OR p_rok IS NULL OR p_rok < 1900 OR p_rok > 2999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: brak rodzaju lub roku serii.';
  END IF;
  -- One draw of a series at a time waits for a held number (for this
  -- statement only): two draws waiting on one number would both be handed
  -- it back from a rolled-back holder, and one would end in a deadlock.
  SET v_lock = CONCAT('auto_num.', MD5(CONCAT_WS('.', DATABASE(), p_name, p_rodzaj, v_klucz, p_rok)));
  WHILE IS_USED_LOCK(v_lock) = CONNECTION_ID() DO
    DO RELEASE_LOCK(v_lock);
  END WHILE;
  DO GET_LOCK(v_lock, 10);
  SELECT IFNULL(MAX(Nr), 0) + 1 INTO v_nr FROM @AUTH@.auto_num
   WHERE Nazwa = p_name AND Rodzaj = p_rodzaj AND Klucz = v_klucz AND Rok = p_rok;
  take: LOOP
    SET v_state = 0, v_tries = v_tries + 1;
    IF v_tries > 100000 THEN
      DO RELEASE_LOCK(v_lock);
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: kolejne numery serii są zajęte.';
    END IF;
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1062 SET v_state = 1;
      DECLARE CONTINUE HANDLER FOR 1205 SET v_state = 2;
      SET SESSION innodb_lock_wait_timeout = 1;
      INSERT INTO @AUTH@.auto_num (Nazwa, Rodzaj, Klucz, Rok, Nr) VALUES (p_name, p_rodzaj, v_klucz, p_rok, v_nr)
        ON DUPLICATE KEY UPDATE Nr = Nr;
      IF v_state = 0 AND ROW_COUNT() <> 1 THEN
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
  DO RELEASE_LOCK(v_lock);
  SET p_nr = v_nr;
  SET p_text = IF(IFNULL(p_prefix, '') = '', CONCAT(p_nr, '/', p_rok), CONCAT(p_prefix, '/', p_nr, '/', p_rok));
END
