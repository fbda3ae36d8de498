CREATE OR REPLACE PROCEDURE kontrah_restore_deleted(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Takes a deleted counterparty out of the bin. Only a user who may delete
  -- counterparties (level 5 of "kontrah|poziom") may restore one. Answers
  -- the number of rows restored (0 for a key of no deleted counterparty).
BEGIN
  CALL _sys_check_right('kontrah|poziom', 5);
  UPDATE kontrah SET deleted = 0 WHERE GUID = p_guid AND deleted <> 0;
  SELECT ROW_COUNT() AS przywrocono;
END
