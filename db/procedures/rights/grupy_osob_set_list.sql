CREATE OR REPLACE PROCEDURE grupy_osob_set_list(p_grupaGUID TEXT CHARACTER SET utf8mb4,
                                                p_osoby MEDIUMTEXT CHARACTER SET utf8mb4,
                                                p_member TEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- grupy_osob_set for many members of one group at once: p_osoby is a JSON
  -- array of person (or group) keys, p_member '1' adds them all, '0' takes
  -- them all away. The same checks as grupy_osob_set, made for the whole
  -- list before anything is written, so a refusal changes nothing: the
  -- right "uprawnienia" at level 4, the group no person with an account,
  -- and on every key the group has a level for, the caller's level at least
  -- the group's and every member's. The group's membership in itself is
  -- never touched; keys that are no row of osoby are skipped.
BEGIN
  DECLARE v_caller VARCHAR(38);
  DECLARE v_key VARCHAR(50) DEFAULT NULL;
  DECLARE v_text VARCHAR(500);
  DECLARE v_group VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci;
  CALL _sys_logon_check_text('grupaGUID', p_grupaGUID, 38);
  IF IFNULL(p_member, '') NOT IN ('0', '1') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Przynależność do grupy musi mieć wartość 0 albo 1.';
  END IF;
  IF JSON_VALID(IFNULL(p_osoby, '')) = 0 OR JSON_TYPE(p_osoby) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lista osób nie jest poprawną tablicą JSON.';
  END IF;
  CALL _sys_check_right('uprawnienia', 4);
  SET v_group = p_grupaGUID;
  IF EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_group) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Osoba z kontem użytkownika nie może być grupą.';
  END IF;
  SET v_caller = _sys_session_person();
  CREATE OR REPLACE TEMPORARY TABLE _sys_group_members_list (
    osobaGUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci NOT NULL PRIMARY KEY
  ) ENGINE=MEMORY;
  INSERT IGNORE INTO _sys_group_members_list (osobaGUID)
    SELECT o.GUID FROM JSON_TABLE(p_osoby, '$[*]' COLUMNS (k VARCHAR(38) PATH '$')) j
      JOIN @AUTH@.osoby o ON o.GUID = j.k
     WHERE o.GUID <> v_group AND o.GUID <> '';
  SELECT u.miejsce INTO v_key
    FROM @AUTH@.uprawnienia u JOIN @AUTH@.uprawnienia_dict d ON d.miejsce = u.miejsce
   WHERE u.osobaGUID = v_group
     AND (_sys_logon_level(v_caller, u.miejsce) < u.poziom
          OR EXISTS (SELECT 1 FROM _sys_group_members_list m
                      WHERE _sys_logon_level(v_caller, u.miejsce) < _sys_logon_level(m.osobaGUID, u.miejsce)))
   LIMIT 1;
  IF v_key IS NOT NULL THEN
    DROP TEMPORARY TABLE IF EXISTS _sys_group_members_list;
    SET v_text = CONCAT('Nie masz uprawnień do zmiany przynależności do tej grupy.\r\nMiejsce uprawnienia:\r\n"',
                        v_key, '"');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF p_member = '1' THEN
    INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID)
      SELECT osobaGUID, v_group FROM _sys_group_members_list;
  ELSE
    DELETE g FROM @AUTH@.grupy_osob g JOIN _sys_group_members_list m ON m.osobaGUID = g.osobaGUID
     WHERE g.grupaGUID = v_group;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _sys_group_members_list;
END
