CREATE OR REPLACE PROCEDURE _sys_logon_try_take(
  IN p_key CHAR(64),
  IN p_account VARCHAR(38),
  OUT o_taken INT,
  OUT o_until DATETIME)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Takes a try of the counter p_key of _logon_tries (made with every try
  -- 'LOGON.Max.Tries' on its first use, for the account p_account or NULL):
  -- o_taken 1 when one was left and no wait runs, in one statement, so that
  -- parallel tries compare at most as many times as tries are left; else 0
  -- and the end of the running wait in o_until. Counters not tried for a day
  -- without a running wait are forgotten, and at most 100 000 are kept.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_max INT DEFAULT _sys_logon_int('LOGON.Max.Tries', 3);
  DECLARE v_now DATETIME DEFAULT _sys_now();
  DECLARE v_rows INT DEFAULT 0;
  DECLARE v_old INT DEFAULT 0;
  SET o_taken = 0, o_until = NULL;
  -- Looked for and counted by plain SELECTs, which lock nothing: a DELETE
  -- that scans for old counters, or a subquery of IF, locks the counters it
  -- reads and deadlocks against parallel tries that update theirs. Parallel
  -- tries then update their own counter by its key only.
  SELECT EXISTS (SELECT 1 FROM @AUTH@._logon_tries
                  WHERE seen < v_now - INTERVAL 1 DAY AND (locked_until IS NULL OR locked_until < v_now))
    INTO v_old;
  IF v_old = 1 THEN
    DELETE FROM @AUTH@._logon_tries
     WHERE seen < v_now - INTERVAL 1 DAY AND (locked_until IS NULL OR locked_until < v_now) LIMIT 100;
  END IF;
  SELECT COUNT(*) INTO v_rows FROM @AUTH@._logon_tries;
  IF v_rows >= 100000 THEN
    DELETE FROM @AUTH@._logon_tries ORDER BY seen LIMIT 1000;
  END IF;
  INSERT INTO @AUTH@._logon_tries (try_key, accountGUID, tries, seen) VALUES (p_key, p_account, v_max, v_now)
    ON DUPLICATE KEY UPDATE seen = v_now;
  UPDATE @AUTH@._logon_tries SET tries = tries - 1
   WHERE try_key = p_key AND tries > 0 AND (locked_until IS NULL OR locked_until <= v_now);
  IF ROW_COUNT() > 0 THEN
    SET o_taken = 1;
  ELSE
    SELECT locked_until INTO o_until FROM @AUTH@._logon_tries WHERE try_key = p_key;
  END IF;
END
