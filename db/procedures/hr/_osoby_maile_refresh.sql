CREATE OR REPLACE PROCEDURE _osoby_maile_refresh(p_guid VARCHAR(38))
  MODIFIES SQL DATA
  -- Makes the e-mail list (osoby.maile) of the persons of GUID p_guid again
  -- from their contacts; a person whose list stands as it was is not
  -- written. An empty GUID is looked up only when a person has it (the
  -- counterparties' own contacts name no person).
BEGIN
  DECLARE v_maile VARCHAR(250) DEFAULT NULL;
  IF p_guid <> '' OR EXISTS (SELECT 1 FROM @AUTH@.osoby_maile WHERE GUID = '') THEN
    SET v_maile = _osoby_maile(p_guid);
    -- The change time is written as it stands: the column's own ON UPDATE
    -- would move it with any column changed.
    UPDATE @AUTH@.osoby_maile SET maile = v_maile, aLocaltime = aLocaltime
     WHERE GUID = p_guid AND NOT (BINARY maile <=> BINARY v_maile);
  END IF;
END
