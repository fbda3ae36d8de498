CREATE OR REPLACE PROCEDURE _ZAM_Zamknij(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p_ip VARCHAR(255),
                                        IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Closes an order (status 8) found by its GUID and writes its
  -- activity-log row (place 3000, the station's address p_ip) in one
  -- transaction with the change:
  --  'ZAMKNIJ'         any order not closed yet ("Zamknięcie zamówienia",
  --                    action 3);
  --  'ZAMKNIJ.OFERTE'  only an open offer (kind 87, status 0; "Zamknięcie
  --                    zaznaczonych GUID w Ofertach (Zamowieniach)", action 5).
  -- The session's person must be allowed to change the order (its kind's
  -- key at level 4, or 3 for his own order; the order's user group), as
  -- every change of an order. Answers one row: Wynik 1 closed, 0 not
  -- closed (no such order, closed already, or not an open offer), 3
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
  IF p_action IS NULL OR p_action NOT IN ('ZAMKNIJ', 'ZAMKNIJ.OFERTE') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ZAM_Zamknij: nieznana akcja.';
  END IF;
  CALL _sys_own_change('Zamówienia nie zamyka się wewnątrz otwartej transakcji.');
  START TRANSACTION;
  -- The row stays locked from the read to the change: two stations closing
  -- one order log one close.
  SELECT 1, z.rodzaj, z.status, z.ugrpGUID, z.idnuser INTO v_found, v_rodzaj, v_status, v_ugrp, v_user
    FROM @AUTH@.zmng z WHERE z.GUID = IFNULL(p_guid, '') LIMIT 1 FOR UPDATE;
  IF v_found = 0 THEN
    SET v_text = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  ELSEIF v_status = 8 THEN
    SET v_text = 'Zamówienie jest już zamknięte.';
  ELSEIF p_action = 'ZAMKNIJ.OFERTE' AND NOT (v_rodzaj = 87 AND v_status = 0) THEN
    SET v_text = 'To nie jest aktywna oferta.';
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
      -- The status is the server's mark: its road is open for this write only.
      CALL _opng_mark_road(p_guid, 1);
      UPDATE @AUTH@.zmng SET status = 8 WHERE GUID = p_guid;
      CALL _opng_mark_road(p_guid, 0);
      INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
        VALUES ('', '', 3000, IF(p_action = 'ZAMKNIJ', 3, 5), p_guid, LEFT(IFNULL(p_ip, ''), 255),
                IF(p_action = 'ZAMKNIJ', 'Zamknięcie zamówienia', 'Zamknięcie zaznaczonych GUID w Ofertach (Zamowieniach)'));
      SET v_result = 1;
    END IF;
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
