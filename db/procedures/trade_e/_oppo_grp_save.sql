CREATE OR REPLACE PROCEDURE _oppo_grp_save(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The groups of the copy of document p_guid at its save, in the save's
  -- transaction and before its positions are written: a group that lost
  -- every position goes, a position naming a group the copy does not hold
  -- is ungrouped, and the document's stored groups become the copy's. A
  -- kind that does not allow grouping keeps no groups.
  -- A document that has no groups and never had any is not written here
  -- (the reads lock nothing), so its save locks nothing more than before.
  -- Internal: the save checks the copy's owner first (not granted).
body: BEGIN
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e WHERE IdnOper_e = p_guid)
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_grp WHERE GUIDNg = p_guid)
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND grp_GUID <> '') THEN
    LEAVE body;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.opng_e h JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
                  WHERE h.GUID = p_guid AND d.ZezwalajNaGrupowaniePozycji = 1) THEN
    DELETE FROM @AUTH@.oppo_grp_e WHERE IdnOper_e = p_guid;
  END IF;
  DELETE g FROM @AUTH@.oppo_grp_e g
   WHERE g.IdnOper_e = p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e p WHERE p.IdnOper_e = p_guid AND p.grp_GUID = g.GUID AND p.IdnTowr <> '');
  UPDATE @AUTH@.oppo_e p SET p.grp_GUID = ''
   WHERE p.IdnOper_e = p_guid AND p.grp_GUID <> ''
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e g WHERE g.GUID = p.grp_GUID AND g.IdnOper_e = p_guid);
  DELETE FROM @AUTH@.oppo_grp WHERE GUIDNg = p_guid;
  INSERT INTO @AUTH@.oppo_grp (GUID, GUIDNg, lead_GUID, TowrSymb, TowrNazwa, ilosc, Jednostka)
    SELECT GUID, p_guid, lead_GUID, TowrSymb, TowrNazwa, ilosc, Jednostka FROM @AUTH@.oppo_grp_e WHERE IdnOper_e = p_guid;
END
