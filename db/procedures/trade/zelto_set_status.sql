CREATE OR REPLACE PROCEDURE zelto_set_status(IN p_action VARCHAR(20), IN p_table VARCHAR(64), IN p_guid VARCHAR(38),
                                             IN p_status INT, IN p4 VARCHAR(255), IN p5 VARCHAR(255),
                                             IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'SET': the status of the document (p_table "opng") or order ("zmng")
  -- whose GUID is p_guid becomes p_status. The table is one of those two,
  -- never a name taken as it comes. A document's status is the register's mark:
  -- the person needs a document he sees in the register and the rights of
  -- its status change (a level above 0 on "opng|EditStatus" and on the
  -- kind's key with "|status"), and the mark is written with its road
  -- noted (_opng_mark_road), which the documents' guard asks for. An
  -- order's status is one of the register's (0, 2, 4, 8, 16, 32, 64), set
  -- by a person who may change the order (_zmng_guard_rights) and holds a
  -- level above 0 on "Zmiana_statusu_zamowien", as the register's own
  -- status change asks. A document's status is never negative.
BEGIN
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  DECLARE v_key VARCHAR(50);
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_status INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    CALL _opng_mark_road(IFNULL(v_guid, ''), 0);
    RESIGNAL;
  END;
  IF p_action IS NULL OR p_action <> 'SET' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_set_status: nieznana operacja.';
  END IF;
  IF p_status IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_set_status: brak statusu.';
  END IF;
  IF p_status < 0 OR (p_table = 'zmng' AND p_status NOT IN (0, 2, 4, 8, 16, 32, 64)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_set_status: niedozwolona wartość statusu.';
  END IF;
  IF p_table = 'opng' THEN
    -- Read by assignments: a SELECT … INTO would count in the call's
    -- answer of changed rows.
    SET v_guid = (SELECT GUID FROM @AUTH@.opng WHERE GUID = p_guid AND deleted = 0 AND nrdokfin <> 'LOCKED'
                   ORDER BY idn LIMIT 1);
    SET v_key = _opng_rodzaj_klucz((SELECT rodzaj FROM @AUTH@.opng WHERE GUID = v_guid ORDER BY idn LIMIT 1)),
        v_ugrp = (SELECT ugrpGUID FROM @AUTH@.opng WHERE GUID = v_guid ORDER BY idn LIMIT 1),
        v_status = (SELECT status FROM @AUTH@.opng WHERE GUID = v_guid ORDER BY idn LIMIT 1);
    IF v_guid IS NOT NULL AND _sys_program_account() THEN
      IF _opng_sesja_widzi(v_ugrp) = 0 THEN
        SET v_guid = NULL;
      ELSEIF _sys_right_level('opng|EditStatus') <= 0 OR _sys_right_level(CONCAT(v_key, '|status')) <= 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do zmiany statusu dla tego rodzaju dokumentu!';
      END IF;
    END IF;
    IF v_guid IS NOT NULL AND NOT (v_status <=> p_status) THEN
      CALL _opng_mark_road(v_guid, 1);
      UPDATE @AUTH@.opng SET status = p_status WHERE GUID = v_guid;
      CALL _opng_mark_road(v_guid, 0);
    ELSE
      -- Nothing to change (no such document, one hidden from the person, or
      -- the status there already): the call still answers by an update,
      -- of no row.
      UPDATE @AUTH@.opng SET status = p_status WHERE GUID = v_guid;
    END IF;
  ELSEIF p_table = 'zmng' THEN
    -- An order's status: the person must be allowed to change the order
    -- (_zmng_guard_rights, which also hides another group's order) and to
    -- change orders' statuses; the mark is written with its road noted.
    SET v_guid = (SELECT GUID FROM @AUTH@.zmng WHERE GUID = p_guid ORDER BY idn LIMIT 1);
    IF v_guid IS NOT NULL THEN
      CALL _zmng_guard_rights(v_guid, (SELECT rodzaj FROM @AUTH@.zmng WHERE GUID = v_guid ORDER BY idn LIMIT 1),
                              (SELECT ugrpGUID FROM @AUTH@.zmng WHERE GUID = v_guid ORDER BY idn LIMIT 1),
                              (SELECT idnuser FROM @AUTH@.zmng WHERE GUID = v_guid ORDER BY idn LIMIT 1), 0);
      IF _sys_program_account() AND _sys_right_level('Zmiana_statusu_zamowien') < 1 THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'Nie masz uprawnień do zmiany statusu zamówień.\r\nMiejsce uprawnienia:\r\n"Zmiana_statusu_zamowien"';
      END IF;
      CALL _opng_mark_road(v_guid, 1);
    END IF;
    UPDATE @AUTH@.zmng SET status = p_status WHERE GUID = v_guid;
    CALL _opng_mark_road(IFNULL(v_guid, ''), 0);
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_set_status: status zmienia się tylko w opng i zmng.';
  END IF;
END
