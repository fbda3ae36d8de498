CREATE OR REPLACE PROCEDURE opng_odblokuj(p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- "Odblokuj dokument" of the operations register: clears the editing lock
  -- (LockFlag) of a document the session's person sees in the register,
  -- when he holds level 5 of the rights key of its kind (an administrator
  -- always), and writes an activity-log row (place 2000, action 3). Refused
  -- inside the caller's transaction. Answers one row, MSG: 'OK' when a lock
  -- was cleared, else why nothing changed.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_rodzaj INT;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_tymcz INT;
  DECLARE v_lock DATETIME;
  DECLARE v_nr VARCHAR(100);
  DECLARE v_msg VARCHAR(250) DEFAULT 'OK';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Dokumentu nie można odblokować wewnątrz otwartej transakcji.');
  START TRANSACTION;
  SELECT 1, rodzaj, ugrpGUID, tymczasowa, LockFlag, nrdokfin INTO v_found, v_rodzaj, v_ugrp, v_tymcz, v_lock, v_nr
    FROM @AUTH@.opng WHERE GUID = p_guid ORDER BY idn LIMIT 1 FOR UPDATE;
  IF v_found = 0 OR v_tymcz >= 2 OR _opng_rejestr_widzi(v_person, v_ugrp) = 0 THEN
    SET v_msg = 'Nie znaleziono dokumentu w rejestrze operacji.';
  ELSEIF _sys_logon_level(v_person, _opng_rodzaj_klucz(v_rodzaj)) < 5 THEN
    SET v_msg = CONCAT('Brak uprawnienia do odblokowania dokumentu ("', _opng_rodzaj_klucz(v_rodzaj), '").');
  ELSEIF v_lock IS NULL OR v_lock = 0 THEN
    SET v_msg = 'Dokument nie jest zablokowany.';
  END IF;
  IF v_msg = 'OK' THEN
    -- The lock's holder is forgotten first: the documents' guard
    -- (opng_guard_bu) lets only its holder clear a noted lock.
    DELETE FROM @AUTH@._opng_locks WHERE GUID = p_guid;
    UPDATE @AUTH@.opng SET LockFlag = NULL WHERE GUID = p_guid;
    INSERT INTO @AUTH@.log_entries (miejsce, czynnosc, GUIDlink, table_link, ip, useridn, info)
    VALUES (2000, 3, p_guid, 'opng', SUBSTRING_INDEX(USER(), '@', -1),
            IFNULL((SELECT idnuser FROM @AUTH@.osoby WHERE GUID = v_person LIMIT 1), ''),
            LEFT(CONCAT('Odblokowanie dokumentu ', IFNULL(v_nr, '')), 250));
    COMMIT;
  ELSE
    ROLLBACK;
  END IF;
  SELECT v_msg AS MSG;
END
