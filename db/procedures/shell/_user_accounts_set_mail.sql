CREATE OR REPLACE PROCEDURE _user_accounts_set_mail(IN p_mail TEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The logged user's own mail address (Ad_mail of the account of the
  -- session's person, found by the connection): only his own account, never
  -- another's. The address is kept as given, at most 100 characters, one
  -- line, not empty. Row: isOK, Msg.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF TRIM(IFNULL(p_mail, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak adresu mailowego!';
  END IF;
  IF CHAR_LENGTH(p_mail) > 100 OR p_mail REGEXP '[[:cntrl:]]'
     OR CONVERT(CONVERT(p_mail USING cp1250) USING utf8mb4) COLLATE utf8mb4_bin <> p_mail COLLATE utf8mb4_bin THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny adres mailowy.';
  END IF;
  UPDATE @AUTH@._user_accounts SET Ad_mail = p_mail WHERE osobaGUID = v_person;
  SELECT 1 AS isOK, 'Adres mailowy został zmieniony.' AS Msg;
END
