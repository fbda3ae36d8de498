CREATE OR REPLACE PROCEDURE _osoby_maile_lock(p_guid VARCHAR(38), p_other VARCHAR(38))
  MODIFIES SQL DATA
  -- Locks the persons whose e-mail list a contact of p_guid (and p_other, a
  -- contact moved between two persons) is about to change, before the
  -- contact is written: two stations changing one person's contacts at
  -- once then take turns on the person's row instead of each waiting for
  -- the other's contact row. Both in one read, in the index's order. An
  -- empty GUID locks nothing unless a person has it (the counterparties' own
  -- contacts name no person).
BEGIN
  DECLARE v_held BIGINT DEFAULT 0;
  DECLARE v_empty INT DEFAULT 0;
  IF NOT (p_guid <> '' AND IFNULL(p_other <> '', 1)) THEN
    SET v_empty = EXISTS (SELECT 1 FROM @AUTH@.osoby_maile WHERE GUID = '');
  END IF;
  IF v_empty THEN
    SELECT COUNT(*) INTO v_held FROM @AUTH@.osoby_maile WHERE GUID IN (p_guid, IFNULL(p_other, p_guid)) FOR UPDATE;
  ELSEIF p_guid <> '' OR p_other <> '' THEN
    SELECT COUNT(*) INTO v_held FROM @AUTH@.osoby_maile WHERE GUID IN (NULLIF(p_guid, ''), NULLIF(p_other, '')) FOR UPDATE;
  END IF;
END
