CREATE OR REPLACE PROCEDURE _user_accounts_sys_cfg(
  IN p_action VARCHAR(64),
  IN p_int INT,
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT,
  IN p_par6 TEXT,
  IN p_par7 TEXT,
  IN p_par8 TEXT,
  IN p_mode VARCHAR(32))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Account actions; the caller is the session of this connection. Refused
  -- inside a transaction (_sys_logon_no_transaction): a wrong old password
  -- takes a try that no ROLLBACK may give back.
  --   'Change.pswd.check' (0, user GUID, "&S.ID=H&NEW#=E&LEN=l&CLS=c&OLD#=O
  --     &N=n&P#=.."): the user of a logged session, or of one waiting for
  --     the change, changes his own password. With S the session's secret
  --     and V the verifiers (_sys_logon_verifier): O = SHA256(S|old|n|V old)
  --     proves the old password, E = V new XOR SHA256(S|key|n|V old) carries
  --     the new verifier so that no copy of the call shows it, l is the new
  --     password's length and c its classes (U capital, L small letter,
  --     D digit, S special character), checked against 'LOGON.PSWD.Min.Length'
  --     and 'LOGON.PSWD.Classes'. The new password may be neither empty, nor
  --     the old one, nor the login. A wrong old password takes a try.
  --     Row: isOK, Msg.
  --   'accounts.2.0.sent.zapomnialem' (0, login): notes a request for a new
  --     password for the administrator; sends and shows no password and
  --     answers the same for any login. Row: Actv_Status, Actv_Status_Msg.
  --   'accounts.unlock' (0, login): an administrator's logged session gives a
  --     locked account its tries back. Row: isOK, Msg.
BEGIN
  DECLARE v_max INT DEFAULT _sys_logon_int('LOGON.Max.Tries', 3);
  DECLARE v_min_len INT DEFAULT _sys_logon_int('LOGON.PSWD.Min.Length', 11);
  DECLARE v_classes TEXT DEFAULT _sys_logon_global('LOGON.PSWD.Classes', 'ULDS');
  DECLARE v_idn BIGINT DEFAULT NULL;
  DECLARE v_state VARCHAR(20) DEFAULT NULL;
  DECLARE v_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_login VARCHAR(64) DEFAULT NULL;
  DECLARE v_key VARCHAR(38) DEFAULT NULL;
  DECLARE v_account VARCHAR(38) DEFAULT NULL;
  DECLARE v_account_login VARCHAR(50) DEFAULT NULL;
  DECLARE v_tries INT DEFAULT 0;
  DECLARE v_until DATETIME DEFAULT NULL;
  DECLARE v_verifier CHAR(64) DEFAULT NULL;
  DECLARE v_new CHAR(64) DEFAULT NULL;
  DECLARE v_n TEXT DEFAULT IFNULL(_sys_url_param(p_par4, 'N'), '');
  DECLARE v_len TEXT DEFAULT IFNULL(_sys_url_param(p_par4, 'LEN'), '');
  DECLARE v_cls TEXT DEFAULT IFNULL(_sys_url_param(p_par4, 'CLS'), '');
  DECLARE v_ok INT DEFAULT 0;
  DECLARE v_msg TEXT DEFAULT '';
  DECLARE v_admin INT DEFAULT 0;
  DECLARE v_missing INT DEFAULT 0;
  DECLARE i INT DEFAULT 1;
  DECLARE v_err TEXT;

  IF p_action IN ('Change.pswd.check', 'accounts.2.0.sent.zapomnialem', 'accounts.unlock') THEN
    CALL _sys_logon_no_transaction();
  END IF;
  IF p_action = 'Change.pswd.check' THEN
    CALL _sys_logon_session(p_action, _sys_url_param(p_par4, 'S.ID'), p_par4, 0, v_idn, v_state, v_osoba, v_login,
                            v_key);
    IF v_idn IS NOT NULL AND v_state IN ('LOGGED', 'PSWD.CHANGE') AND v_osoba = IFNULL(p_par3, '') THEN
      SELECT a.GUID, a.login, v.verifier INTO v_account, v_account_login, v_verifier
        FROM @AUTH@._user_accounts a LEFT JOIN @AUTH@._user_verifiers v ON v.accountGUID = a.GUID
       WHERE a.osobaGUID = v_osoba LIMIT 1;
    END IF;
    IF v_account IS NULL THEN
      SET v_msg = 'Zmienić hasło może tylko zalogowany użytkownik, i tylko własne.';
    ELSE
      -- The old password is compared only after a try was taken.
      UPDATE @AUTH@._user_accounts SET logon_tries = logon_tries - 1
       WHERE GUID = v_account AND logon_tries > 0 AND (locked_until IS NULL OR locked_until <= _sys_now());
      IF ROW_COUNT() = 0 THEN
        SET v_msg = 'Konto użytkownika jest zablokowane.\r\nProblem ten może rozwiązać administrator systemu.';
      ELSEIF v_verifier IS NULL
             OR SHA2(CONCAT(v_key, '|old|', v_n, '|', v_verifier), 256)
                <> LOWER(IFNULL(_sys_url_param(p_par4, 'OLD#'), '')) THEN
        CALL _sys_logon_failed_try(v_account, 0, v_tries, v_until);
        SET v_msg = IF(v_tries <= 0,
                       'Stare hasło jest niepoprawne.\r\nKonto użytkownika zostało zablokowane.',
                       CONCAT('Stare hasło jest niepoprawne.\r\nPozostało prób: ', v_tries));
      ELSE
        UPDATE @AUTH@._user_accounts SET logon_tries = v_max, lockouts = 0, locked_until = NULL WHERE GUID = v_account;
        SET v_new = _sys_logon_xor(LOWER(IFNULL(_sys_url_param(p_par4, 'NEW#'), '')),
                                   SHA2(CONCAT(v_key, '|key|', v_n, '|', v_verifier), 256));
        WHILE i <= CHAR_LENGTH(v_classes) DO
          IF LOCATE(SUBSTRING(v_classes, i, 1), v_cls) = 0 THEN
            SET v_missing = v_missing + 1;
          END IF;
          SET i = i + 1;
        END WHILE;
        IF v_new IS NULL OR v_len NOT REGEXP '^[0-9]{1,4}$' OR v_cls NOT REGEXP '^[ULDS]{0,4}$' THEN
          SET v_msg = 'Nowe hasło dotarło do serwera w niepoprawnej postaci.';
        ELSEIF v_new = _sys_logon_verifier(v_account_login, _sys_logon_md5('')) THEN
          SET v_msg = 'Nowe hasło nie może być puste.';
        ELSEIF v_new = v_verifier THEN
          SET v_msg = 'Nowe hasło musi różnić się od dotychczasowego.';
        ELSEIF v_new = _sys_logon_verifier(v_account_login, _sys_logon_md5(v_account_login)) THEN
          SET v_msg = 'Nowe hasło nie może być takie samo jak login.';
        ELSEIF CAST(v_len AS INT) < v_min_len THEN
          SET v_msg = CONCAT('Nowe hasło jest za krótkie (najmniej ', v_min_len, ' znaków).');
        ELSEIF v_missing > 0 THEN
          SET v_msg = 'Nowe hasło musi zawierać małą i dużą literę, cyfrę oraz znak specjalny.';
        ELSE
          INSERT INTO @AUTH@._user_verifiers (accountGUID, verifier) VALUES (v_account, v_new)
            ON DUPLICATE KEY UPDATE verifier = VALUES(verifier);
          UPDATE @AUTH@._user_accounts SET pswd_changed = _sys_now(), pswd_must_change = 0, pswd_reset_requested = NULL
           WHERE GUID = v_account;
          IF v_state = 'PSWD.CHANGE' THEN
            UPDATE @AUTH@._db_logons SET state = 'PSWD.CHANGED', last_seen = _sys_now() WHERE idn = v_idn;
          END IF;
          SET v_ok = 1, v_msg = 'Hasło zostało zmienione.';
        END IF;
      END IF;
    END IF;
    SELECT v_ok AS isOK, v_msg AS Msg;

  ELSEIF p_action = 'accounts.2.0.sent.zapomnialem' THEN
    UPDATE @AUTH@._user_accounts SET pswd_reset_requested = _sys_now() WHERE login = IFNULL(p_par3, '');
    SELECT 'SEND: OK' AS Actv_Status,
           'Prośba o nowe hasło została przekazana administratorowi systemu.\r\nHasło nie jest wysyłane ani pokazywane.'
             AS Actv_Status_Msg;

  ELSEIF p_action = 'accounts.unlock' THEN
    SELECT COUNT(*) INTO v_admin FROM @AUTH@._user_accounts
     WHERE osobaGUID = _sys_session_person() AND Administrator <> 0;
    IF v_admin = 0 THEN
      SET v_msg = 'Odblokować konto może tylko zalogowany administrator systemu.';
    ELSE
      UPDATE @AUTH@._user_accounts SET logon_tries = v_max, lockouts = 0, locked_until = NULL, home_tries = v_max,
                                       home_lockouts = 0, home_locked_until = NULL
       WHERE login = IFNULL(p_par3, '');
      DELETE FROM @AUTH@._logon_tries
       WHERE accountGUID IN (SELECT GUID FROM @AUTH@._user_accounts WHERE login = IFNULL(p_par3, ''));
      IF EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE login = IFNULL(p_par3, '')) THEN
        SET v_ok = 1, v_msg = 'Konto użytkownika zostało odblokowane.';
      ELSE
        SET v_msg = 'Nie ma konta o takim loginie.';
      END IF;
    END IF;
    SELECT v_ok AS isOK, v_msg AS Msg;

  ELSE
    SET v_err = CONCAT('Nieznana akcja procedury _user_accounts_sys_cfg: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;
END
