CREATE OR REPLACE PROCEDURE _opng_guard_rights(IN p_guid VARCHAR(38), IN p_rodzaj INT, IN p_ugrp VARCHAR(38),
                                               IN p_idnuser VARCHAR(50), IN p_delete INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses (SQLSTATE 45000 with the user's text) a change of the stored
  -- document p_guid (of kind p_rodzaj, user group p_ugrp, entered by the
  -- login p_idnuser) made by an account of the program's role, unless the
  -- session's person may make it by the rights:
  --  - the register's group rule: an administrator, or a member of the
  --    document's user group (_opng_rejestr_widzi); a document that names
  --    no group (ugrpGUID empty: older and imported documents, a user
  --    without a group) is held by the level alone;
  --  - the level of the kind group's key (_opng_rodzaj_klucz; a key the
  --    rights leave unset for him counts as 4, as the program's rights
  --    caches count it): 4 and above any document, 3 the documents he
  --    entered (idnuser his login or empty), 1 and 2 none; p_delete 1 (to
  --    the bin or out) needs 5; p_delete -1 is a new document entered
  --    (a header inserted finished, or a placeholder made a document),
  --    which needs 2 ("Wprowadzanie"); the group rule holds the documents
  --    a person does not see, so it does not judge one he enters (p_ugrp
  --    is passed empty).
  -- A document this connection created in this server run (_opng_created)
  -- is the creator's to finish (or to drop, a save given up) at level 2
  -- and above: its save writes the header and positions after their first
  -- insert.
  -- The owners' accounts (_sys_program_account() false) pass.
  -- Internal: called by the documents' triggers (not granted).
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
    SET v_key = _opng_rodzaj_klucz(p_rodzaj);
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
        SET v_text = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
      END IF;
    END IF;
    IF v_text IS NULL THEN
      IF IFNULL(p_delete, 0) < 0 THEN
        IF v_level < 2 THEN
          SET v_text = CONCAT('Nie masz uprawnień do wystawiania dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                              v_key, '"');
        END IF;
      ELSEIF IFNULL(p_delete, 0) > 0 THEN
        IF v_level < 5 THEN
          SET v_text = CONCAT('Brak uprawnienia do usuwania dokumentu ("', v_key, '").');
        END IF;
      ELSEIF v_level <= 0 THEN
        SET v_text = CONCAT('Nie masz uprawnień do zmiany dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                            v_key, '"');
      ELSEIF v_level < 3 THEN
        SET v_text = CONCAT('Brak uprawnień do zmiany zapisów (', v_key,
                            ') - możesz wyłącznie przeglądać wprowadzone wcześniej dane');
      ELSEIF v_level = 3 AND IFNULL(p_idnuser, '') <> '' THEN
        SELECT idnuser INTO v_login FROM @AUTH@.osoby WHERE GUID = v_person ORDER BY idn LIMIT 1;
        IF NOT (p_idnuser <=> v_login) THEN
          SET v_text = 'Możesz tylko przeglądać dane - operacja innego użytkownika!';
        END IF;
      END IF;
    END IF;
    -- The creator's own new document, read only where the rights refuse.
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
