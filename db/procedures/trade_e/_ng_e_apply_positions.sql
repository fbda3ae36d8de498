CREATE OR REPLACE PROCEDURE _ng_e_apply_positions(IN p_guid VARCHAR(38), IN p_idn INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The positions of the copy of document p_guid into oppo, in the caller's
  -- transaction: those the copy no longer holds are deleted, the others
  -- updated by GUID, the new ones (idn 0 in the copy) added with the
  -- document's GUID and header number p_idn (0 while the header is not
  -- written); the copy's new positions then carry their rows' keys.
BEGIN
  DELETE o FROM @AUTH@.oppo o
   WHERE o.GUIDNg = p_guid AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.GUID = o.GUID AND e.IdnOper_e = p_guid);
  CALL _ng_e_exec(CONCAT('UPDATE @AUTH@.oppo d JOIN @AUTH@.oppo_e s ON s.GUID = d.GUID AND s.IdnOper_e = ?g SET ',
                         _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
                         ', d.idnwz_guid = s.IdnWZ WHERE d.GUIDNg = s.idnoper AND d.GUIDNg <> '''''), p_guid, p_idn);
  CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.oppo (', _ng_e_cols('oppo_e', 'oppo', 'list', 'idn,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
                         ', GUIDNg, idnoper, idnwz_guid) SELECT ', _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
                         ', ?g, ?i, s.IdnWZ FROM @AUTH@.oppo_e s WHERE s.IdnOper_e = ?g AND s.idnoper IN (?g, '''')',
                         ' AND s.idn = 0 ORDER BY s.lp'), p_guid, p_idn);
  -- A position of the copy carries the key of its row in oppo from now on.
  UPDATE @AUTH@.oppo_e e JOIN @AUTH@.oppo o ON o.GUID = e.GUID AND o.GUIDNg = p_guid
     SET e.idn = o.idn, e.idnoper = p_guid
   WHERE e.IdnOper_e = p_guid AND e.idn = 0;
END
