CREATE OR REPLACE PROCEDURE opng_zamknij(IN p_guid VARCHAR(38), IN p_idn INT, IN p_ip VARCHAR(255),
                                         IN p_note VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Closes a stored document (status 3) found by its GUID, or by its idn
  -- when p_guid is empty (a number typed or scanned), and writes its
  -- activity-log row (place 2000, action 130, "Zamknięcie operacji", the
  -- station's address p_ip) in one transaction with the change. Only a
  -- document that is stored (not deleted, not a number's placeholder), not
  -- closed yet, that the session's person sees in the register (one hidden
  -- from him is answered as missing) and whose kind's group he may edit
  -- (level 4 on the group's key). Answers one row: Wynik 1 closed, 0 no such
  -- document, 2 closed already, 3 no right; Komunikat the text for the
  -- user; GUID the document's. Refused inside the caller's transaction (the
  -- close and its log row would then be the caller's to roll back).
BEGIN
  DECLARE v_guid VARCHAR(38);
  DECLARE v_idn INT;
  DECLARE v_status INT;
  DECLARE v_key VARCHAR(50);
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE v_result INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Dokumentu nie zamyka się wewnątrz otwartej transakcji.');
  START TRANSACTION;
  -- The row is locked from the read to the change: two stations closing
  -- one document log one close.
  IF IFNULL(p_guid, '') <> '' THEN
    SELECT o.GUID, o.idn, o.status, _opng_rodzaj_klucz(o.rodzaj), o.ugrpGUID INTO v_guid, v_idn, v_status, v_key, v_ugrp
      FROM @AUTH@.opng o
     WHERE o.GUID = p_guid AND o.deleted = 0 AND o.nrdokfin <> 'LOCKED' LIMIT 1 FOR UPDATE;
  ELSE
    SELECT o.GUID, o.idn, o.status, _opng_rodzaj_klucz(o.rodzaj), o.ugrpGUID INTO v_guid, v_idn, v_status, v_key, v_ugrp
      FROM @AUTH@.opng o
     WHERE o.idn = p_idn AND o.deleted = 0 AND o.nrdokfin <> 'LOCKED' LIMIT 1 FOR UPDATE;
  END IF;
  -- A document the register's group rule hides from the person is, to him,
  -- no document.
  IF v_guid IS NOT NULL AND _opng_sesja_widzi(v_ugrp) = 0 THEN
    SET v_guid = NULL, v_idn = NULL;
  END IF;
  IF v_guid IS NULL THEN
    SET v_result = 0, v_text = CONCAT('Nie ma dokumentu o identyfikatorze ', IFNULL(p_idn, 0), '.');
  ELSEIF v_status = 3 THEN
    SET v_result = 2, v_text = CONCAT('Dokument o identyfikatorze ', v_idn, ' jest już zamknięty.');
  ELSEIF _sys_right_level(v_key) < 4 THEN
    SET v_result = 3,
        v_text = CONCAT('Nie masz uprawnień do zamykania dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                        v_key, '"');
  ELSE
    CALL _opng_mark_road(v_guid, 1);
    UPDATE @AUTH@.opng SET status = 3 WHERE GUID = v_guid AND deleted = 0;
    CALL _opng_mark_road(v_guid, 0);
    INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
      VALUES ('', '', 2000, 130, v_guid, LEFT(IFNULL(p_ip, ''), 255),
              IF(IFNULL(p_note, '') = '', 'Zamknięcie operacji',
                 CONCAT('Zamknięcie operacji (', p_note, ')')));
    SET v_result = 1;
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat, IFNULL(v_guid, '') AS GUID;
END
