CREATE OR REPLACE PROCEDURE _Owner_KontrGUID_Tools(
  IN p_action VARCHAR(32),
  IN p_guid VARCHAR(38),
  IN p_par3 TEXT,
  IN p_par4 TEXT,
  IN p_par5 TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The counterparty that owns the program's package (the global
  -- 'Owner_kontrguid').
  --   'GET': row Owner_kontrguid.
  --   'SET' (counterparty GUID): only for an administrator's session (the
  --     account's flag, found by the connection), a GUID of 1 to 38
  --     characters (the program offers only counterparties that exist; this
  --     definer routine reads no table a session could shadow). Row: isOK, Msg.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_err TEXT;
  IF p_action = 'GET' THEN
    SELECT _sys_logon_global('Owner_kontrguid', '') AS Owner_kontrguid;
  ELSEIF p_action = 'SET' THEN
    IF v_person IS NULL OR NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts
                                         WHERE osobaGUID = v_person AND Administrator = 1) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Właściciela pakietu może zmienić tylko administrator.';
    END IF;
    IF IFNULL(p_guid, '') = '' OR CHAR_LENGTH(p_guid) > 38 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego kontrahenta.';
    END IF;
    INSERT INTO @AUTH@._db_globals (`Key`, `Value`) VALUES ('Owner_kontrguid', p_guid)
      ON DUPLICATE KEY UPDATE `Value` = VALUES(`Value`);
    SELECT 1 AS isOK, 'Właściciel pakietu został zmieniony.' AS Msg;
  ELSE
    SET v_err = CONCAT('Nieznana akcja procedury _Owner_KontrGUID_Tools: ', LEFT(IFNULL(p_action, 'NULL'), 32));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_err;
  END IF;
END
