CREATE OR REPLACE PROCEDURE _sys_logon_unknown_try(
  IN p_login_md5 CHAR(32),
  OUT o_tries INT,
  OUT o_until DATETIME)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A try of a login no account has, counted as an account's try from
  -- another station is (_sys_logon_verify, _sys_logon_failed_try): a try is
  -- taken while no wait runs, and the last one starts a wait of
  -- 'LOGON.Lock.Minutes', doubled with every lock-out in a row up to
  -- 'LOGON.Lock.Max.Minutes', with one try after it. Answers the tries left
  -- (0: the wait starts now; -1: a wait runs, nothing was tried) and the
  -- end of the wait. The login is known here only by the SHA-256 of its
  -- MD5. Logins not tried for a day without a running wait are forgotten,
  -- and at most 100 000 are kept.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_max INT DEFAULT _sys_logon_int('LOGON.Max.Tries', 3);
  DECLARE v_lock INT DEFAULT _sys_logon_int('LOGON.Lock.Minutes', 5);
  DECLARE v_lock_max INT DEFAULT _sys_logon_int('LOGON.Lock.Max.Minutes', 240);
  DECLARE v_key CHAR(64) DEFAULT SHA2(CONCAT('unknown|', IFNULL(p_login_md5, '')), 256);
  DECLARE v_now DATETIME DEFAULT _sys_now();
  DELETE FROM @AUTH@._logon_unknown
   WHERE seen < v_now - INTERVAL 1 DAY AND (locked_until IS NULL OR locked_until < v_now) LIMIT 100;
  IF (SELECT COUNT(*) FROM @AUTH@._logon_unknown) >= 100000 THEN
    DELETE FROM @AUTH@._logon_unknown ORDER BY seen LIMIT 1000;
  END IF;
  INSERT INTO @AUTH@._logon_unknown (login_key, tries, seen) VALUES (v_key, v_max, v_now)
    ON DUPLICATE KEY UPDATE seen = v_now;
  UPDATE @AUTH@._logon_unknown SET tries = tries - 1
   WHERE login_key = v_key AND tries > 0 AND (locked_until IS NULL OR locked_until <= v_now);
  IF ROW_COUNT() = 0 THEN
    SELECT locked_until INTO o_until FROM @AUTH@._logon_unknown WHERE login_key = v_key;
    SET o_tries = -1;
  ELSE
    UPDATE @AUTH@._logon_unknown
       SET lockouts = IF(tries <= 0, lockouts + 1, lockouts),
           locked_until = IF(tries <= 0,
                             v_now + INTERVAL LEAST(v_lock * POW(2, LEAST(lockouts - 1, 20)), v_lock_max) MINUTE,
                             locked_until),
           tries = IF(tries <= 0, 1, tries)
     WHERE login_key = v_key;
    SELECT IF(locked_until > v_now, 0, tries), locked_until INTO o_tries, o_until
      FROM @AUTH@._logon_unknown WHERE login_key = v_key;
  END IF;
END
