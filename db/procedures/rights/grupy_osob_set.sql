CREATE OR REPLACE PROCEDURE grupy_osob_set(p_osobaGUID VARCHAR(38), p_grupaGUID VARCHAR(38), p_member TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Makes a person (or group) a member of a group (p_member 1) or takes the
  -- membership away (0). A membership carries the group's rights, so the
  -- caller needs the right "uprawnienia" to edit (4). The membership of a
  -- person in itself is never taken away.
BEGIN
  CALL _sys_check_right('uprawnienia', 4);
  IF p_member THEN
    INSERT IGNORE INTO grupy_osob (osobaGUID, grupaGUID) VALUES (p_osobaGUID, p_grupaGUID);
  ELSEIF p_osobaGUID <> p_grupaGUID THEN
    DELETE FROM grupy_osob WHERE osobaGUID = p_osobaGUID AND grupaGUID = p_grupaGUID;
  END IF;
END
