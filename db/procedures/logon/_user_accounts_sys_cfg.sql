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
  -- Account actions; the caller is the session of this connection.
  --   'Change.pswd.check' (0, user GUID, MD5(new), MD5(old)): the user of a
  --     logged session, or of one waiting for the change, changes his own
  --     password; a wrong old password takes a try off. Row: isOK, Msg.
  --   'accounts.2.0.sent.zapomnialem' (0, login): notes a request for a new
  --     password for the administrator; sends and shows no password and
  --     answers the same for any login. Row: Actv_Status, Actv_Status_Msg.
  --   'accounts.unlock' (0, login): an administrator's logged session gives a
  --     locked account its tries back. Row: isOK, Msg.
BEGIN
  DECLARE v_max INT DEFAULT CAST(_sys_logon_global('LOGON.Max.Tries', '3') AS INT);
  DECLARE v_sha CHAR(64) DEFAULT NULL;
  DECLARE v_state VARCHAR(20) DEFAULT NULL;
  DECLARE v_account VARCHAR(38) DEFAULT NULL;
  DECLARE v_tries INT DEFAULT 0;
  DECLARE v_verifier CHAR(32) DEFAULT NULL;
  DECLARE v_new CHAR(32) DEFAULT LOWER(LEFT(IFNULL(p_par4, ''), 32));
  DECLARE v_old CHAR(32) DEFAULT LOWER(LEFT(IFNULL(p_par5, ''), 32));
  DECLARE v_ok INT DEFAULT 0;
  DECLARE v_msg TEXT DEFAULT '';
  DECLARE v_admin INT DEFAULT 0;
  DECLARE v_err TEXT;

  IF p_action = 'Change.pswd.check' THEN
    SELECT s.session_key_sha, s.state, a.GUID, a.logon_tries, v.verifier
      INTO v_sha, v_state, v_account, v_tries, v_verifier
      FROM _db_logons s
      JOIN _user_accounts a ON a.osobaGUID = s.osobaGUID
      LEFT JOIN _user_verifiers v ON v.accountGUID = a.GUID
     WHERE s.connection_id = CONNECTION_ID() AND s.closed_at IS NULL AND s.state IN ('LOGGED', 'PSWD.CHANGE')
       AND s.osobaGUID = IFNULL(p_par3, '')
     ORDER BY s.idn DESC LIMIT 1;
    IF v_account IS NULL THEN
      SET v_msg = 'Zmienić hasło może tylko zalogowany użytkownik, i tylko własne.';
    ELSEIF v_tries <= 0 THEN
      SET v_msg = 'Konto użytkownika jest zablokowane.\r\nProblem ten może rozwiązać administrator systemu.';
    ELSEIF v_verifier IS NULL OR v_old <> v_verifier THEN
      UPDATE _user_accounts SET logon_tries = GREATEST(logon_tries - 1, 0) WHERE GUID = v_account;
      SELECT logon_tries INTO v_tries FROM _user_accounts WHERE GUID = v_account;
      SET v_msg = IF(v_tries <= 0,
                     'Stare hasło jest niepoprawne.\r\nKonto użytkownika zostało zablokowane.',
                     CONCAT('Stare hasło jest niepoprawne.\r\nPozostało prób: ', v_tries));
    ELSEIF v_new NOT REGEXP '^[0-9a-f]{32}$' THEN
      SET v_msg = 'Nowe hasło dotarło do serwera w niepoprawnej postaci.';
    ELSEIF v_new = _sys_logon_md5('') THEN
      SET v_msg = 'Nowe hasło nie może być puste.';
    ELSEIF v_new = v_old THEN
      SET v_msg = 'Nowe hasło musi różnić się od dotychczasowego.';
    ELSE
      INSERT INTO _user_verifiers (accountGUID, verifier) VALUES (v_account, v_new)
        ON DUPLICATE KEY UPDATE verifier = VALUES(verifier);
      UPDATE _user_accounts SET pswd_changed = NOW(), pswd_must_change = 0, pswd_reset_requested = NULL,
             logon_tries = v_max
       WHERE GUID = v_account;
      IF v_state = 'PSWD.CHANGE' THEN
        UPDATE _db_logons SET state = 'PSWD.CHANGED', last_seen = NOW() WHERE session_key_sha = v_sha;
      END IF;
      SET v_ok = 1, v_msg = 'Hasło zostało zmienione.';
    END IF;
    SELECT v_ok AS isOK, v_msg AS Msg;

  ELSEIF p_action = 'accounts.2.0.sent.zapomnialem' THEN
    UPDATE _user_accounts SET pswd_reset_requested = NOW() WHERE login = IFNULL(p_par3, '');
    SELECT 'SEND: OK' AS Actv_Status,
           'Prośba o nowe hasło została przekazana administratorowi systemu.\r\nHasło nie jest wysyłane ani pokazywane.'
             AS Actv_Status_Msg;

  ELSEIF p_action = 'accounts.unlock' THEN
    SELECT COUNT(*) INTO v_admin
      FROM _db_logons s JOIN _user_accounts a ON a.osobaGUID = s.osobaGUID
     WHERE s.connection_id = CONNECTION_ID() AND s.closed_at IS NULL AND s.state = 'LOGGED' AND a.Administrator <> 0;
    IF v_admin = 0 THEN
      SET v_msg = 'Odblokować konto może tylko zalogowany administrator systemu.';
    ELSE
      UPDATE _user_accounts SET logon_tries = v_max WHERE login = IFNULL(p_par3, '');
      IF ROW_COUNT() > 0 OR EXISTS (SELECT 1 FROM _user_accounts WHERE login = IFNULL(p_par3, '')) THEN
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
