CREATE OR REPLACE PROCEDURE grupy_osob_own(p_osobaGUID TEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The group rows of a saved person or group: every row of osoby is a
  -- member of itself, a person (rodzaj <> 0, as the table holds it) also of
  -- the group "ALL". Nothing else is given, so any program user may call it:
  -- a row that exists already is left as it is.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci;
  CALL _sys_logon_check_text('osobaGUID', p_osobaGUID, 38);
  SET v_guid = p_osobaGUID;
  SELECT rodzaj INTO v_rodzaj FROM osoby WHERE GUID = v_guid AND GUID <> '' LIMIT 1;
  IF v_rodzaj IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej osoby ani grupy.';
  END IF;
  IF v_rodzaj <> 0 THEN
    INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES (v_guid, 'ALL');
  END IF;
  INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES (v_guid, v_guid);
END
