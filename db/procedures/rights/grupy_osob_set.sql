CREATE OR REPLACE PROCEDURE grupy_osob_set(p_osobaGUID TEXT CHARACTER SET utf8mb4,
                                           p_grupaGUID TEXT CHARACTER SET utf8mb4,
                                           p_member TEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Makes a person (or group) a member of a group (p_member '1') or takes the
  -- membership away ('0'). A membership carries the group's rights, so the
  -- caller needs the right "uprawnienia" to edit (4), the group must not be
  -- a person with an account, and on every key the group has a level for,
  -- the caller needs at least the group's level and the member's present
  -- level: nobody gives more than he has, nor changes the rights of someone
  -- above him. The membership of a person in itself is never taken away.
BEGIN
  DECLARE v_caller VARCHAR(38);
  DECLARE v_key VARCHAR(50) DEFAULT NULL;
  DECLARE v_text VARCHAR(500);
  CALL _sys_logon_check_text('osobaGUID', p_osobaGUID, 38);
  CALL _sys_logon_check_text('grupaGUID', p_grupaGUID, 38);
  IF IFNULL(p_member, '') NOT IN ('0', '1') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Przynależność do grupy musi mieć wartość 0 albo 1.';
  END IF;
  CALL _sys_check_right('uprawnienia', 4);
  IF p_osobaGUID <> p_grupaGUID THEN
    IF EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = p_grupaGUID) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Osoba z kontem użytkownika nie może być grupą.';
    END IF;
    SET v_caller = _sys_session_person();
    SELECT u.miejsce INTO v_key
      FROM @AUTH@.uprawnienia u JOIN @AUTH@.uprawnienia_dict d ON d.miejsce = u.miejsce
     WHERE u.osobaGUID = p_grupaGUID
       AND _sys_logon_level(v_caller, u.miejsce) < GREATEST(u.poziom, _sys_logon_level(p_osobaGUID, u.miejsce))
     LIMIT 1;
    IF v_key IS NOT NULL THEN
      SET v_text = CONCAT('Nie masz uprawnień do zmiany przynależności do tej grupy.\r\nMiejsce uprawnienia:\r\n"',
                          v_key, '"');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
    IF p_member = '1' THEN
      INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES (p_osobaGUID, p_grupaGUID);
    ELSE
      DELETE FROM @AUTH@.grupy_osob WHERE osobaGUID = p_osobaGUID AND grupaGUID = p_grupaGUID;
    END IF;
  END IF;
END
