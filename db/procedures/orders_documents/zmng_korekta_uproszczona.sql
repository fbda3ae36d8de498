CREATE OR REPLACE PROCEDURE zmng_korekta_uproszczona(IN p_guid VARCHAR(38), IN p_warunki_2 TEXT, IN p_warunki TEXT,
                                                     IN p_info1 TEXT, IN p_info2 TEXT, IN p_ip VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- "Uproszczona korekta danych" of an order from the orders register: its
  -- delivery terms in its language (cut to 255 characters), its delivery
  -- terms and its first two information texts (each cut to 250), written
  -- with the activity-log row (place 3000, action 5, the fields changed)
  -- in one transaction; nothing is written or logged when no text
  -- changes. Only for a person who may change the order (its kind's key,
  -- its user group: _zmng_guard_rights), while no station holds the order
  -- in its edit copy. Answers one row: Wynik 1 changed, 0 not (no such
  -- order, nothing changed), 3 refused; Komunikat the text for the user.
  -- Refused inside the caller's transaction and without a logged session.
BEGIN
  DECLARE v_rodzaj INT;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_user VARCHAR(50);
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE v_result INT DEFAULT 0;
  DECLARE v_w2, v_w, v_i1, v_i2 VARCHAR(255);
  DECLARE v_changed VARCHAR(200) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Danych zamówienia nie koryguje się wewnątrz otwartej transakcji.');
  SET v_w2 = LEFT(IFNULL(p_warunki_2, ''), 255), v_w = LEFT(IFNULL(p_warunki, ''), 250),
      v_i1 = LEFT(IFNULL(p_info1, ''), 250), v_i2 = LEFT(IFNULL(p_info2, ''), 250);
  START TRANSACTION;
  SELECT 1, z.rodzaj, z.ugrpGUID, z.idnuser,
         CONCAT_WS(', ', IF(z.warunki_dostawy_2 = v_w2, NULL, 'warunki_dostawy_2'),
                   IF(z.warunki_dostawy = v_w, NULL, 'warunki_dostawy'), IF(z.info1 = v_i1, NULL, 'info1'),
                   IF(z.info2 = v_i2, NULL, 'info2'))
    INTO v_found, v_rodzaj, v_ugrp, v_user, v_changed
    FROM @AUTH@.zmng z WHERE z.GUID = IFNULL(p_guid, '') LIMIT 1 FOR UPDATE;
  IF v_found = 0 OR (IFNULL(v_ugrp, '') <> '' AND _opng_rejestr_widzi(_sys_session_person(), v_ugrp) <> 1) THEN
    SET v_text = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  ELSEIF IFNULL(v_changed, '') = '' THEN
    SET v_text = '';
  ELSEIF EXISTS (SELECT 1 FROM @AUTH@.zmng_e e WHERE e.GUID = p_guid) THEN
    SET v_result = 3, v_text = 'Zamówienie to jest edytowane przez innego użytkownika.';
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
      UPDATE @AUTH@.zmng SET warunki_dostawy_2 = v_w2, warunki_dostawy = v_w, info1 = v_i1, info2 = v_i2
       WHERE GUID = p_guid;
      CALL _opng_mark_road(p_guid, 0);
      INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
        VALUES ('', '', 3000, 5, p_guid, LEFT(IFNULL(p_ip, ''), 255),
                LEFT(CONCAT('Uproszczona korekta danych: ', v_changed), 250));
      SET v_result = 1;
    END IF;
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
