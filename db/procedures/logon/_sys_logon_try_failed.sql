CREATE OR REPLACE PROCEDURE _sys_logon_try_failed(
  IN p_key CHAR(64),
  OUT o_tries INT,
  OUT o_until DATETIME)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A wrong try after _sys_logon_try_take took it: when the counter's tries
  -- are used up it waits 'LOGON.Lock.Minutes', doubled with every lock-out
  -- in a row up to 'LOGON.Lock.Max.Minutes', and gets one try for after the
  -- wait. Answers the tries left now (0 while a wait runs) and the end of
  -- the wait.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_lock INT DEFAULT _sys_logon_int('LOGON.Lock.Minutes', 5);
  DECLARE v_lock_max INT DEFAULT _sys_logon_int('LOGON.Lock.Max.Minutes', 240);
  DECLARE v_now DATETIME DEFAULT _sys_now();
  UPDATE @AUTH@._logon_tries
     SET lockouts = IF(tries <= 0, lockouts + 1, lockouts),
         locked_until = IF(tries <= 0, v_now + INTERVAL LEAST(v_lock * POW(2, LEAST(lockouts - 1, 20)), v_lock_max) MINUTE,
                           locked_until),
         tries = IF(tries <= 0, 1, tries)
   WHERE try_key = p_key;
  SELECT IF(locked_until > v_now, 0, tries), locked_until INTO o_tries, o_until
    FROM @AUTH@._logon_tries WHERE try_key = p_key;
END
