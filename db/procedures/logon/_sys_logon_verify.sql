CREATE OR REPLACE PROCEDURE _sys_logon_verify(
  IN p_prefix TEXT,
  IN p_login_digest VARCHAR(64),
  IN p_pswd_digest VARCHAR(64),
  OUT o_status VARCHAR(64),
  OUT o_msg TEXT,
  OUT o_tries INT,
  OUT o_account VARCHAR(38),
  OUT o_osoba VARCHAR(38),
  OUT o_login VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Checks the digests of a login and a password against the accounts:
  -- login digest = MD5(prefix + MD5(login)), password digest =
  -- MD5(prefix + verifier). A locked account is refused without looking at
  -- the password; a wrong password takes one try off and locks the account
  -- at 0; a right one gives the tries back. Statuses: OK, ERR.Empty.PSWD,
  -- ERR.RODO.Need.Change.PSWD (the password is verified in these three),
  -- ERR.Login.PSWD, ERR.Account.Locked. An unknown login answers as a
  -- wrong password does.
  -- Internal: called by the logon procedures only (not granted).
BEGIN
  DECLARE v_max INT DEFAULT CAST(_sys_logon_global('LOGON.Max.Tries', '3') AS INT);
  DECLARE v_age INT DEFAULT CAST(_sys_logon_global('LOGON.PSWD.Max.Age.Days', '30') AS INT);
  DECLARE v_verifier CHAR(32) DEFAULT NULL;
  DECLARE v_changed DATETIME DEFAULT NULL;
  DECLARE v_must TINYINT DEFAULT 0;
  DECLARE v_left INT DEFAULT NULL;
  DECLARE v_wrong TEXT DEFAULT 'Niepoprawna nazwa użytkownika lub niepoprawne hasło.';
  DECLARE v_locked TEXT DEFAULT
    'Konto użytkownika jest zablokowane.\r\nProblem ten może rozwiązać administrator systemu.';

  SET o_account = NULL, o_osoba = NULL, o_login = NULL;
  SELECT a.GUID, a.osobaGUID, a.login, a.logon_tries, v.verifier, a.pswd_changed, a.pswd_must_change
    INTO o_account, o_osoba, o_login, v_left, v_verifier, v_changed, v_must
    FROM _user_accounts a LEFT JOIN _user_verifiers v ON v.accountGUID = a.GUID
   WHERE _sys_logon_md5(CONCAT(p_prefix, a.login_md5)) = LOWER(IFNULL(p_login_digest, ''))
   LIMIT 1;

  IF o_account IS NULL THEN
    SET o_status = 'ERR.Login.PSWD', o_tries = GREATEST(v_max - 1, 0),
        o_msg = CONCAT(v_wrong, '\r\nPozostało prób: ', GREATEST(v_max - 1, 0));
  ELSEIF v_left <= 0 THEN
    SET o_status = 'ERR.Account.Locked', o_tries = 0, o_msg = v_locked;
  ELSEIF v_verifier IS NULL OR _sys_logon_md5(CONCAT(p_prefix, v_verifier)) <> LOWER(IFNULL(p_pswd_digest, '')) THEN
    UPDATE _user_accounts SET logon_tries = GREATEST(logon_tries - 1, 0) WHERE GUID = o_account;
    SELECT logon_tries INTO o_tries FROM _user_accounts WHERE GUID = o_account;
    IF o_tries <= 0 THEN
      SET o_status = 'ERR.Account.Locked',
          o_msg = CONCAT(v_wrong, '\r\nKonto użytkownika zostało zablokowane.\r\n',
                         'Problem ten może rozwiązać administrator systemu.');
    ELSE
      SET o_status = 'ERR.Login.PSWD', o_msg = CONCAT(v_wrong, '\r\nPozostało prób: ', o_tries);
    END IF;
  ELSE
    UPDATE _user_accounts SET logon_tries = v_max WHERE GUID = o_account;
    SET o_tries = v_max;
    IF v_verifier = _sys_logon_md5('') THEN
      SET o_status = 'ERR.Empty.PSWD',
          o_msg = 'Konto nie ma hasła. Przed zalogowaniem trzeba ustalić nowe hasło.';
    ELSEIF v_must <> 0 OR v_changed IS NULL OR v_changed < NOW() - INTERVAL v_age DAY THEN
      SET o_status = 'ERR.RODO.Need.Change.PSWD',
          o_msg = CONCAT('Hasło wygasło (hasło zmienia się co najmniej raz na ', v_age, ' dni).\r\n',
                         'Przed zalogowaniem trzeba ustalić nowe hasło.');
    ELSE
      SET o_status = 'OK', o_msg = '';
    END IF;
  END IF;
END
