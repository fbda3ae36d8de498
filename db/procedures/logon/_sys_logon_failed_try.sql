CREATE OR REPLACE PROCEDURE _sys_logon_failed_try(
  IN p_account VARCHAR(38),
  IN p_home TINYINT,
  OUT o_tries INT,
  OUT o_until DATETIME)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A wrong password after the try was taken: when the tries are used up,
  -- the account (p_home: the tries of its home station) waits
  -- 'LOGON.Lock.Minutes', doubled with every lock-out in a row up to
  -- 'LOGON.Lock.Max.Minutes', and gets one try for after the wait. Answers
  -- the tries left now (0 while a wait runs) and the end of the wait.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_lock INT DEFAULT _sys_logon_int('LOGON.Lock.Minutes', 5);
  DECLARE v_lock_max INT DEFAULT _sys_logon_int('LOGON.Lock.Max.Minutes', 240);
  IF p_home THEN
    UPDATE @AUTH@._user_accounts
       SET home_lockouts = IF(home_tries <= 0, home_lockouts + 1, home_lockouts),
           home_locked_until = IF(home_tries <= 0,
                                  _sys_now() + INTERVAL LEAST(v_lock * POW(2, LEAST(home_lockouts - 1, 20)),
                                                              v_lock_max) MINUTE,
                                  home_locked_until),
           home_tries = IF(home_tries <= 0, 1, home_tries)
     WHERE GUID = p_account;
    SELECT IF(home_locked_until > _sys_now(), 0, home_tries), home_locked_until INTO o_tries, o_until
      FROM @AUTH@._user_accounts WHERE GUID = p_account;
  ELSE
    UPDATE @AUTH@._user_accounts
       SET lockouts = IF(logon_tries <= 0, lockouts + 1, lockouts),
           locked_until = IF(logon_tries <= 0,
                             _sys_now() + INTERVAL LEAST(v_lock * POW(2, LEAST(lockouts - 1, 20)), v_lock_max) MINUTE,
                             locked_until),
           logon_tries = IF(logon_tries <= 0, 1, logon_tries)
     WHERE GUID = p_account;
    SELECT IF(locked_until > _sys_now(), 0, logon_tries), locked_until INTO o_tries, o_until
      FROM @AUTH@._user_accounts WHERE GUID = p_account;
  END IF;
END
