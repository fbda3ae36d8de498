CREATE OR REPLACE PROCEDURE _ng_e_rec_init(IN p_action VARCHAR(30), IN p_mode VARCHAR(10), IN p_guid VARCHAR(38),
                                           IN p_person VARCHAR(38), IN p5 VARCHAR(255), IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The start of an order's edit copy (p_mode 'ZM') for this connection's
  -- logon session; the answer is the message rows of the event
  -- "handle.init" (_ng_e_rec_msg_select). The person is the session's, never
  -- p_person.
  --   'Check.before.handle': a copy of another open session stops the start
  --     ("Stop", an error); a copy the person left in an ended session is
  --     asked about ("Ask" with "Stop": apply it; with "Clear" when another
  --     person left it: drop it);
  --   'EDIT': the stored order (header, the positions of its current
  --     version, its VAT table) into the copy; an order the person may not
  --     change opens read-only ("ReadOnly", no copy), a missing one stops;
  --   'INSERT': an empty copy of a new order of the GUID (one that exists
  --     already stops).
  -- The session's own copy is taken up again as it stands.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_owner BIGINT DEFAULT NULL;
  DECLARE v_owner_person, v_person VARCHAR(38) DEFAULT NULL;
  DECLARE v_owner_login, v_login VARCHAR(64) DEFAULT NULL;
  DECLARE v_started DATETIME DEFAULT NULL;
  DECLARE v_idn, v_rodzaj, v_wersja INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_idnuser VARCHAR(50);
  DECLARE v_refusal TEXT DEFAULT NULL;
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF IFNULL(p_mode, '') <> 'ZM' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_e_rec_init: kopie edycyjne dokumentów zaczyna Opng_E_init.';
  END IF;
  IF p_guid IS NULL OR p_guid NOT REGEXP '^\\{[0-9A-Za-z-]{1,36}\\}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator zamówienia.';
  END IF;
  IF p_action NOT IN ('Check.before.handle', 'EDIT', 'INSERT') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_e_rec_init: nieznana akcja.';
  END IF;
  SELECT osobaGUID, login INTO v_person, v_login FROM @AUTH@._db_logons WHERE idn = v_session;
  DELETE FROM @AUTH@._ng_e_msg WHERE session_idn = v_session AND GUID = p_guid AND event = 'handle.init';
  SELECT session_idn, osobaGUID, login, started_at INTO v_owner, v_owner_person, v_owner_login, v_started
    FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;
  IF p_action = 'Check.before.handle' THEN
    IF v_owner IS NOT NULL AND v_owner <> v_session THEN
      IF _ng_e_session_alive(v_owner) THEN
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Error',
          CONCAT('Zamówienie jest edytowane przez użytkownika ', v_owner_login, ' od ',
                 DATE_FORMAT(v_started, '%Y-%m-%d %H:%i'), '.'));
      ELSEIF v_owner_person = v_person THEN
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Ask',
          CONCAT('Zamówienie ma niezapisane zmiany z Twojej poprzedniej sesji programu (od ',
                 DATE_FORMAT(v_started, '%Y-%m-%d %H:%i'), ').\r\nCzy zapisać je teraz?'));
      ELSE
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'Clear', 'Ask',
          CONCAT('Zamówienie ma niezapisaną kopię edycyjną użytkownika ', v_owner_login,
                 ' z zakończonej sesji programu.\r\nCzy usunąć tę kopię i edytować zamówienie?'));
      END IF;
    END IF;
  ELSEIF v_owner IS NOT NULL THEN
    IF v_owner <> v_session THEN
      CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Error',
        CONCAT('Zamówienie jest edytowane przez użytkownika ', v_owner_login, '.'));
    ELSE
      REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn, owner_key)
        VALUES (CONNECTION_ID(), p_guid, v_session, _ng_e_owner_key());
    END IF;
  ELSE
    CALL _ng_e_no_transaction();
    SELECT MAX(idn) INTO v_idn FROM @AUTH@.zmng WHERE GUID = p_guid;
    IF p_action = 'EDIT' AND v_idn IS NULL THEN
      CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Error', 'Nie znaleziono zamówienia do edycji.');
    ELSEIF p_action = 'INSERT' AND v_idn IS NOT NULL THEN
      CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Error', 'Zamówienie o tym identyfikatorze już istnieje.');
    ELSE
      IF p_action = 'EDIT' THEN
        SELECT rodzaj, ugrpGUID, idnuser, wersja INTO v_rodzaj, v_ugrp, v_idnuser, v_wersja
          FROM @AUTH@.zmng WHERE idn = v_idn;
        BEGIN
          DECLARE CONTINUE HANDLER FOR SQLSTATE '45000'
          BEGIN
            GET DIAGNOSTICS CONDITION 1 v_refusal = MESSAGE_TEXT;
          END;
          CALL _zmng_guard_rights(p_guid, v_rodzaj, v_ugrp, v_idnuser, 0);
        END;
      END IF;
      IF v_refusal IS NOT NULL THEN
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'ReadOnly', 'Warning',
                           CONCAT(v_refusal, '\r\nZamówienie zostanie otwarte tylko do odczytu.'));
      ELSE
        BEGIN
          DECLARE EXIT HANDLER FOR SQLEXCEPTION
          BEGIN
            ROLLBACK;
            RESIGNAL;
          END;
          SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
          START TRANSACTION;
          INSERT INTO @AUTH@._ng_e_copies (GUID, session_idn, osobaGUID, login, handle_oper, started_at)
            VALUES (p_guid, v_session, v_person, v_login, p_action, _sys_now());
          REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn, owner_key)
            VALUES (CONNECTION_ID(), p_guid, v_session, _ng_e_owner_key());
          CALL _zmng_e_drop_rows(p_guid);
          IF p_action = 'EDIT' THEN
            CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.zmng_e (', _ng_e_cols('zmng', 'zmng_e', 'list', ''), ') SELECT ',
                                   _ng_e_cols('zmng', 'zmng_e', 'src', ''), ' FROM @AUTH@.zmng s WHERE s.idn = ?i'),
                            p_guid, v_idn);
            CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.zmpo_e (', _ng_e_cols('zmpo', 'zmpo_e', 'list', ''), ') SELECT ',
                                   _ng_e_cols('zmpo', 'zmpo_e', 'src', ''), ' FROM @AUTH@.zmpo s WHERE s.idnng = ?g ',
                                   'AND s.wersja = (SELECT wersja FROM @AUTH@.zmng WHERE idn = ?i)'),
                            p_guid, v_idn);
            INSERT INTO @AUTH@.zmng_vat_e (IdnOper, IdVat, Netto, Vat, Brutto, NettoWal, VatWal, BruttoWal, OperCount)
              SELECT IdnOper, IdVat, Netto, Vat, Brutto, NettoWal, VatWal, BruttoWal, OperCount
                FROM @AUTH@.zmng_vat WHERE IdnOper = p_guid;
          ELSE
            INSERT INTO @AUTH@.zmng_e (GUID, osobaGUID, datawystaw, datawplywu, idnuser, CreatorGUID, Create_At)
              VALUES (p_guid, v_person, CURDATE(), CURDATE(),
                      IFNULL((SELECT idnuser FROM @AUTH@.osoby WHERE GUID = v_person ORDER BY idn LIMIT 1), ''),
                      v_person, _sys_now());
          END IF;
          UPDATE @AUTH@.zmng_e SET osobaGUID = v_person WHERE GUID = p_guid;
          COMMIT;
        END;
      END IF;
    END IF;
  END IF;
END
