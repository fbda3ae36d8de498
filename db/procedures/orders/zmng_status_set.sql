CREATE OR REPLACE PROCEDURE zmng_status_set(IN p_guid VARCHAR(38), IN p_status INT, IN p_ip VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Sets an order's status from the orders register ("Zmień status
  -- dokumentu") and writes its activity-log row (place 3000, action 4,
  -- "Zmiana statusu zamówienia") in one transaction with the change. Only
  -- the register's statuses (0, 2, 4, 8, 16, 32, 64), for a person at level
  -- 1 or more of "Zmiana_statusu_zamowien" who may change the order (its
  -- kind's key, its user group: _zmng_guard_rights). Answers one row: Wynik
  -- 1 changed, 0 not (no such order, or it has that status already), 3
  -- refused; Komunikat the text for the user. Refused inside the caller's
  -- transaction and without a logged session.
BEGIN
  DECLARE v_rodzaj INT;
  DECLARE v_status INT;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_user VARCHAR(50);
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE v_result INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF p_status IS NULL OR p_status NOT IN (0, 2, 4, 8, 16, 32, 64) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany status zamówienia.';
  END IF;
  CALL _sys_own_change('Statusu zamówienia nie zmienia się wewnątrz otwartej transakcji.');
  START TRANSACTION;
  SELECT 1, z.rodzaj, z.status, z.ugrpGUID, z.idnuser INTO v_found, v_rodzaj, v_status, v_ugrp, v_user
    FROM @AUTH@.zmng z WHERE z.GUID = IFNULL(p_guid, '') LIMIT 1 FOR UPDATE;
  IF v_found = 0 THEN
    SET v_text = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  ELSEIF v_status = p_status THEN
    SET v_text = 'Zamówienie ma już ten status.';
  ELSEIF _sys_right_level('Zmiana_statusu_zamowien') < 1 THEN
    SET v_result = 3,
        v_text = 'Nie masz uprawnień do zmiany statusu zamówień.\r\nMiejsce uprawnienia:\r\n"Zmiana_statusu_zamowien"';
  ELSE
    BEGIN
      DECLARE EXIT HANDLER FOR SQLSTATE '45000'
      BEGIN
        GET DIAGNOSTICS CONDITION 1 v_text = MESSAGE_TEXT;
        SET v_result = 3;
      END;
      CALL _zmng_guard_rights(p_guid, v_rodzaj, v_ugrp, v_user, 0);
    END;
    IF v_result <> 3 THEN
      CALL _opng_mark_road(p_guid, 1);
      UPDATE @AUTH@.zmng SET status = p_status WHERE GUID = p_guid;
      CALL _opng_mark_road(p_guid, 0);
      INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
        VALUES ('', '', 3000, 4, p_guid, LEFT(IFNULL(p_ip, ''), 255),
                CONCAT('Zmiana statusu zamówienia: ', v_status, ' -> ', p_status));
      SET v_result = 1;
    END IF;
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
