CREATE OR REPLACE PROCEDURE grupy_osob_own(p_osobaGUID TEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The group rows of a newly saved person or group: every row of osoby is a
  -- member of itself, a person (rodzaj <> 0, as the table holds it) also of
  -- the group "ALL". Only a logged user may call it, and it writes them only
  -- for a row that has no group row at all: a membership an administrator
  -- took away is never given back by it.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci;
  CALL _sys_logon_check_text('osobaGUID', p_osobaGUID, 38);
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  SET v_guid = p_osobaGUID;
  SELECT rodzaj INTO v_rodzaj FROM @AUTH@.osoby WHERE GUID = v_guid AND GUID <> '' LIMIT 1;
  IF v_rodzaj IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej osoby ani grupy.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE osobaGUID = v_guid) THEN
    IF v_rodzaj <> 0 THEN
      INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES (v_guid, 'ALL');
    END IF;
    INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES (v_guid, v_guid);
  END IF;
END
