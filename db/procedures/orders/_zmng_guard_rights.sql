CREATE OR REPLACE PROCEDURE _zmng_guard_rights(IN p_guid VARCHAR(38), IN p_rodzaj INT, IN p_ugrp VARCHAR(38),
                                               IN p_idnuser VARCHAR(50), IN p_mode INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses (SQLSTATE 45000 with the user's text) a write to the order
  -- p_guid (kind p_rodzaj, user group p_ugrp, entered by the login
  -- p_idnuser) by an account of the program's role unless the session's
  -- person may make it. p_mode 0 a change, 1 a new order, 2 a deletion.
  --  - the level of the kind's key (_zmng_rodzaj_klucz; a key the rights
  --    leave unset counts as its default, else 4): a new order needs 2
  --    ("Wprowadzanie"), a change 4, or 3 for the orders he entered
  --    (idnuser his login or empty), a deletion 5;
  --  - an order that names a user group only for the group's members
  --    (administrators pass);
  --  - an order this connection created in this server run (_opng_created)
  --    is its creator's to finish or drop at level 2.
  -- The owners' accounts (_sys_program_account() false) pass.
  -- Internal: called by the orders' triggers and routines (not granted).
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT NULL;
  DECLARE v_key VARCHAR(50);
  DECLARE v_level INT DEFAULT NULL;
  DECLARE v_login VARCHAR(50) DEFAULT NULL;
  DECLARE v_text VARCHAR(300) DEFAULT NULL;
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF _sys_program_account() THEN
    SET v_person = _sys_session_person();
    IF v_person IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    SET v_key = _zmng_rodzaj_klucz(p_rodzaj);
    IF EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator <> 0) THEN
      SET v_level = 5;
    ELSE
      SELECT u.poziom INTO v_level
        FROM @AUTH@.grupy_osob g JOIN @AUTH@.uprawnienia u ON u.osobaGUID = g.grupaGUID
       WHERE g.osobaGUID = v_person AND u.miejsce = v_key
       ORDER BY g.osobaGUID = g.grupaGUID DESC, u.poziom DESC LIMIT 1;
      IF v_level IS NULL THEN
        SELECT poziom_domyslny INTO v_level FROM @AUTH@.uprawnienia_dict WHERE miejsce = v_key LIMIT 1;
      END IF;
      SET v_level = IFNULL(v_level, 4);
      IF IFNULL(p_ugrp, '') <> ''
         AND NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE grupaGUID = p_ugrp AND osobaGUID = v_person) THEN
        SET v_text = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
      END IF;
    END IF;
    IF v_text IS NULL THEN
      IF p_mode = 2 THEN
        IF v_level < 5 THEN
          SET v_text = CONCAT('Brak uprawnienia do usuwania zamówienia ("', v_key, '").');
        END IF;
      ELSEIF v_level <= 0 THEN
        SET v_text = CONCAT('Nie masz uprawnień do zmiany zamówień tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                            v_key, '"');
      ELSEIF v_level < 2 OR (p_mode = 0 AND v_level < 3) THEN
        SET v_text = CONCAT('Brak uprawnień do zmiany zapisów (', v_key,
                            ') - możesz wyłącznie przeglądać wprowadzone wcześniej dane');
      ELSEIF p_mode = 0 AND v_level = 3 AND IFNULL(p_idnuser, '') <> '' THEN
        SELECT idnuser INTO v_login FROM @AUTH@.osoby WHERE GUID = v_person ORDER BY idn LIMIT 1;
        IF NOT (p_idnuser <=> v_login) THEN
          SET v_text = 'Możesz tylko przeglądać dane - zamówienie innego użytkownika!';
        END IF;
      END IF;
    END IF;
    IF v_text IS NOT NULL AND v_level >= 2
       AND EXISTS (SELECT 1 FROM @AUTH@._opng_created
                    WHERE GUID = p_guid AND connection_id = CONNECTION_ID() AND server_run = _sys_logon_run()) THEN
      SET v_text = NULL;
    END IF;
    IF v_text IS NOT NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
  END IF;
END
