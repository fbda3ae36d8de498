CREATE OR REPLACE PROCEDURE _sys_logon_verify(
  IN p_prefix TEXT,
  IN p_login_digest TEXT,
  IN p_pswd_digest TEXT,
  OUT o_status VARCHAR(64),
  OUT o_msg TEXT,
  OUT o_tries INT,
  OUT o_account VARCHAR(38),
  OUT o_osoba VARCHAR(38),
  OUT o_login VARCHAR(50),
  IN p_station CHAR(64),
  IN p_login_md5 CHAR(32))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Checks the digests of a login and a password against the accounts:
  -- login digest = MD5(prefix + MD5(login)), password digest =
  -- SHA-256(prefix + verifier); the prefix holds the session's secret, so a
  -- digest is worth something in its own session only.
  -- A wrong password is answered as one only after a try was taken from its
  -- counter in one statement (tries > 0 and no wait running), so parallel
  -- tries learn at most as many answers as tries are left; a right one
  -- takes no try (it would give them all back at once) and passes where a
  -- try could be taken, read in one statement, so parallel right logons of
  -- one user never lock each other out. The last wrong try
  -- makes the account wait 'LOGON.Lock.Minutes', doubled with every
  -- lock-out in a row up to 'LOGON.Lock.Max.Minutes', and then gives it one
  -- try; a right password gives every try back. A workstation can so delay,
  -- but never shut out for good, any account; the database owner lifts a
  -- wait at once with scripts/unlock-user.
  -- The account's home station (home_station: the station p_station of its
  -- most recent successful logon: the workstation account and host that
  -- opened the session and the session's station text, see _authorization)
  -- has tries and a wait of its own
  -- (home_tries, home_lockouts, home_locked_until, counted and doubled the
  -- same way). Every other station's tries are counted apart by their real
  -- source, the database account and host the server authenticated the
  -- connection as (USER(); the station text a station sends is claimed, not
  -- proven), in _logon_tries: wrong passwords from one station make that
  -- station wait, not the account's user at his own station nor at any
  -- other. A right password from any gives every try of the account back.
  -- Statuses: OK, ERR.Empty.PSWD, ERR.RODO.Need.Change.PSWD (the password is
  -- verified in these three), ERR.Login.PSWD, ERR.Account.Locked. An
  -- unknown login answers as a wrong password of an account does, with
  -- tries of its own for each source (the login's MD5 p_login_md5, which the
  -- caller proved to be that of the login digest, keys them): they run out
  -- and wait like an account's tries from another station, so no answer
  -- tells a login nobody has from a real one.
  -- Internal: called by the logon procedures only (not granted).
BEGIN
  DECLARE v_max INT DEFAULT _sys_logon_int('LOGON.Max.Tries', 3);
  DECLARE v_age INT DEFAULT _sys_logon_int('LOGON.PSWD.Max.Age.Days', 30);
  DECLARE v_lock INT DEFAULT _sys_logon_int('LOGON.Lock.Minutes', 5);
  DECLARE v_lock_max INT DEFAULT _sys_logon_int('LOGON.Lock.Max.Minutes', 240);
  DECLARE v_verifier CHAR(64) DEFAULT NULL;
  DECLARE v_changed DATETIME DEFAULT NULL;
  DECLARE v_until DATETIME DEFAULT NULL;
  DECLARE v_must TINYINT DEFAULT 0;
  DECLARE v_wrong TEXT DEFAULT 'Niepoprawna nazwa użytkownika lub niepoprawne hasło.';
  DECLARE v_locked TEXT DEFAULT 'Konto użytkownika jest zablokowane';
  DECLARE v_help TEXT DEFAULT 'Problem ten może rozwiązać administrator systemu.';
  DECLARE v_home TINYINT DEFAULT 0;
  DECLARE v_taken INT DEFAULT 0;
  DECLARE v_key CHAR(64) DEFAULT NULL;
  DECLARE v_right INT DEFAULT 0;

  SET o_account = NULL, o_osoba = NULL, o_login = NULL;
  IF IFNULL(p_login_digest, '') REGEXP '^[0-9a-f]{32}$' THEN
    SELECT a.GUID, a.osobaGUID, a.login, v.verifier, a.pswd_changed, a.pswd_must_change,
           IFNULL(a.home_station = p_station, 0)
      INTO o_account, o_osoba, o_login, v_verifier, v_changed, v_must, v_home
      FROM @AUTH@._user_accounts a LEFT JOIN @AUTH@._user_verifiers v ON v.accountGUID = a.GUID
     WHERE _sys_logon_md5(CONCAT(p_prefix, a.login_md5)) = p_login_digest
     LIMIT 1;
  END IF;

  IF o_account IS NULL THEN
    -- A login no account has: one try of its counter, always wrong.
    SET v_key = SHA2(CONCAT_WS('|', 'unknown', IFNULL(p_login_md5, ''), USER()), 256);
    CALL _sys_logon_try_take(v_key, NULL, v_taken, v_until);
    IF v_taken THEN
      CALL _sys_logon_try_failed(v_key, o_tries, v_until);
    END IF;
    IF NOT v_taken THEN
      SET o_status = 'ERR.Account.Locked', o_tries = 0,
          o_msg = CONCAT(v_locked, IFNULL(CONCAT(' do ', DATE_FORMAT(v_until, '%Y-%m-%d %H:%i:%s')), ''), '.\r\n',
                         v_help);
    ELSEIF o_tries <= 0 THEN
      SET o_status = 'ERR.Account.Locked', o_tries = 0,
          o_msg = CONCAT(v_wrong, '\r\n', v_locked,
                         IFNULL(CONCAT(' do ', DATE_FORMAT(v_until, '%Y-%m-%d %H:%i:%s')), ''), '.\r\n', v_help);
    ELSE
      SET o_status = 'ERR.Login.PSWD', o_msg = CONCAT(v_wrong, '\r\nPozostało prób: ', o_tries);
    END IF;
  ELSE
    SET v_right = v_verifier IS NOT NULL AND IFNULL(p_pswd_digest, '') REGEXP '^[0-9a-f]{64}$'
                  AND SHA2(CONCAT(p_prefix, v_verifier), 256) = p_pswd_digest;
    IF NOT v_home THEN
      SET v_key = SHA2(CONCAT_WS('|', 'account', o_account, USER()), 256);
    END IF;
    IF v_right AND v_home THEN
      SELECT home_tries > 0 AND (home_locked_until IS NULL OR home_locked_until <= _sys_now()), home_locked_until
        INTO v_taken, v_until
        FROM @AUTH@._user_accounts WHERE GUID = o_account;
    ELSEIF v_right THEN
      -- A counter not made yet has every try.
      SET v_taken = 1;
      SELECT tries > 0 AND (locked_until IS NULL OR locked_until <= _sys_now()), locked_until INTO v_taken, v_until
        FROM @AUTH@._logon_tries WHERE try_key = v_key;
    ELSEIF v_home THEN
      UPDATE @AUTH@._user_accounts SET home_tries = home_tries - 1
       WHERE GUID = o_account AND home_station = p_station AND home_tries > 0
         AND (home_locked_until IS NULL OR home_locked_until <= _sys_now());
      SET v_taken = ROW_COUNT() > 0;
      IF NOT v_taken THEN
        SELECT home_locked_until INTO v_until FROM @AUTH@._user_accounts WHERE GUID = o_account;
      END IF;
    ELSE
      CALL _sys_logon_try_take(v_key, o_account, v_taken, v_until);
    END IF;
    IF NOT v_taken THEN
      -- No wait is set yet while a parallel last try is still being
      -- compared: the account is refused all the same, without an end.
      SET o_status = 'ERR.Account.Locked', o_tries = 0,
          o_msg = CONCAT(v_locked, IFNULL(CONCAT(' do ', DATE_FORMAT(v_until, '%Y-%m-%d %H:%i:%s')), ''), '.\r\n',
                         v_help);
      SET o_account = NULL, o_osoba = NULL, o_login = NULL;
    ELSEIF NOT v_right THEN
      IF v_home THEN
        CALL _sys_logon_failed_try(o_account, 1, o_tries, v_until);
      ELSE
        CALL _sys_logon_try_failed(v_key, o_tries, v_until);
      END IF;
      IF o_tries <= 0 THEN
        -- A parallel try may have set the wait first and left this one
        -- none to report: the lock is said without its end then.
        SET o_status = 'ERR.Account.Locked',
            o_msg = CONCAT(v_wrong, '\r\n', v_locked,
                           IFNULL(CONCAT(' do ', DATE_FORMAT(v_until, '%Y-%m-%d %H:%i:%s')), ''), '.\r\n', v_help);
      ELSE
        SET o_status = 'ERR.Login.PSWD', o_msg = CONCAT(v_wrong, '\r\nPozostało prób: ', o_tries);
      END IF;
      SET o_account = NULL, o_osoba = NULL, o_login = NULL;
    ELSE
      UPDATE @AUTH@._user_accounts SET logon_tries = v_max, lockouts = 0, locked_until = NULL, home_tries = v_max,
                                       home_lockouts = 0, home_locked_until = NULL
       WHERE GUID = o_account;
      DELETE FROM @AUTH@._logon_tries WHERE accountGUID = o_account;
      SET o_tries = v_max;
      IF v_verifier = _sys_logon_verifier(o_login, _sys_logon_md5('')) THEN
        SET o_status = 'ERR.Empty.PSWD',
            o_msg = 'Konto nie ma hasła. Przed zalogowaniem trzeba ustalić nowe hasło.';
      ELSEIF v_must <> 0 THEN
        SET o_status = 'ERR.RODO.Need.Change.PSWD',
            o_msg = 'Hasło nadane przez administratora jest jednorazowe.\r\nPrzed zalogowaniem trzeba ustalić nowe hasło.';
      ELSEIF v_changed IS NULL OR v_changed < _sys_now() - INTERVAL v_age DAY THEN
        SET o_status = 'ERR.RODO.Need.Change.PSWD',
            o_msg = CONCAT('Hasło wygasło (hasło zmienia się co najmniej raz na ', v_age, ' dni).\r\n',
                           'Przed zalogowaniem trzeba ustalić nowe hasło.');
      ELSE
        SET o_status = 'OK', o_msg = '';
      END IF;
    END IF;
  END IF;
END
