CREATE OR REPLACE PROCEDURE _sys_logon_account(
  IN p_idn BIGINT,
  IN p_key VARCHAR(38),
  OUT o_user VARCHAR(128),
  OUT o_password CHAR(64))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Makes the database account of the logged session p_idn, whose secret is
  -- p_key: "<database>_s<idn>", bound to the host the calling connection came
  -- from (the gate connection of the logon), with a password of 256 random
  -- bits, the program's role as its default role and at most
  -- 'LOGON.Session.Max.Connections' (10) connections. The only way to the
  -- program's tables: the station's own account (the gate) runs the logon
  -- routines and nothing else. Answers the account and its password
  -- enciphered for the session: password XOR SHA-256(secret "|db|" account),
  -- so that only the station that holds the secret reads it. The password
  -- goes to the server as its hash, never in a statement's text. The account
  -- lives as long as its session: _sys_logon_accounts drops it, and ends its
  -- connections, once the session is no longer open. The session is marked
  -- LOGGED before the account is made, so that a sweep running meanwhile
  -- never takes the new account for a leftover.
  -- A user holds at most 'LOGON.Sessions.Per.User' (10) open sessions, so
  -- that logging on again and again gathers no accounts without bound: the
  -- oldest beyond them end here, and their accounts go at once.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  DECLARE v_password CHAR(64) DEFAULT LOWER(HEX(RANDOM_BYTES(32)));
  DECLARE v_account TEXT;
  DECLARE v_osoba VARCHAR(38) DEFAULT NULL;
  DECLARE v_keep INT DEFAULT GREATEST(_sys_logon_int('LOGON.Sessions.Per.User', 10), 1) - 1;
  DECLARE v_cut BIGINT DEFAULT NULL;
  SELECT osobaGUID INTO v_osoba FROM @AUTH@._db_logons WHERE idn = p_idn;
  SELECT idn INTO v_cut FROM @AUTH@._db_logons
   WHERE osobaGUID = v_osoba AND state = 'LOGGED' AND closed_at IS NULL AND idn <> p_idn
   ORDER BY idn DESC LIMIT v_keep, 1;
  IF v_cut IS NOT NULL THEN
    UPDATE @AUTH@._db_logons SET state = 'OFF', closed_at = _sys_now()
     WHERE osobaGUID = v_osoba AND state = 'LOGGED' AND closed_at IS NULL AND idn <> p_idn AND idn <= v_cut;
    CALL _sys_logon_accounts();
  END IF;
  SET o_user = CONCAT(DATABASE(), '_s', p_idn);
  SET v_account = CONCAT(QUOTE(o_user), '@', QUOTE(SUBSTRING_INDEX(USER(), '@', -1)));
  SET @tarnik_account = CONCAT('CREATE OR REPLACE USER ', v_account, ' IDENTIFIED BY PASSWORD ',
                               QUOTE(PASSWORD(v_password)), ' WITH MAX_USER_CONNECTIONS ',
                               _sys_logon_int('LOGON.Session.Max.Connections', 10));
  PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_account = CONCAT('GRANT `', REPLACE(CONCAT(DATABASE(), '_program'), '`', '``'), '` TO ', v_account);
  PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_account = CONCAT('SET DEFAULT ROLE `', REPLACE(CONCAT(DATABASE(), '_program'), '`', '``'), '` FOR ',
                               v_account);
  PREPARE st FROM @tarnik_account; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_account = NULL;
  SET o_password = _sys_logon_xor(v_password, SHA2(CONCAT(p_key, '|db|', o_user), 256));
END
