CREATE OR REPLACE PROCEDURE _ng_e_apply_positions(IN p_guid VARCHAR(38), IN p_idn INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The positions of the copy of document p_guid into oppo, in the caller's
  -- transaction: those the copy no longer holds are deleted, the new ones
  -- (idn 0 in the copy) added one row at a time in their order with the
  -- document's GUID and header number p_idn (0 while the header is not
  -- written), and then every position of the document takes its values from
  -- the copy by GUID; the copy's new positions carry their rows' keys. A row
  -- at a time: a statement that adds rows it does not count in advance would
  -- hold the table's key counter, and so every other station's save, until
  -- it ends.
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_pos VARCHAR(38);
  DECLARE c CURSOR FOR SELECT GUID FROM @AUTH@.oppo_e
                        WHERE IdnOper_e = p_guid AND idnoper IN (p_guid, '') AND idn = 0 ORDER BY lp, GUID;
  DECLARE c_keys CURSOR FOR SELECT GUID FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid ORDER BY GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  -- A single-table DELETE: the server's multi-table form, killed in the
  -- middle inside a routine, has brought the whole server down.
  DELETE FROM @AUTH@.oppo
   WHERE GUIDNg = p_guid AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.GUID = oppo.GUID AND e.IdnOper_e = p_guid);
  -- Positions of warehouse documents the copy no longer takes over are
  -- their own documents' again.
  UPDATE @AUTH@.oppo SET idnwz_guid = '', idnOperfin = idnoper
   WHERE idnwz_guid = p_guid AND GUIDNg <> p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.GUID = oppo.GUID AND e.IdnOper_e = p_guid);
  OPEN c;
  new_rows: LOOP
    FETCH c INTO v_pos;
    IF v_done THEN
      LEAVE new_rows;
    END IF;
    INSERT INTO @AUTH@.oppo (GUID, GUIDNg, idnoper) VALUES (v_pos, p_guid, p_idn);
  END LOOP;
  CLOSE c;
  -- The copy's positions one by one, in their keys' order: each statement
  -- below names one row of oppo_e and oppo by its GUID, so it never scans
  -- (and waits for) another station's rows, and its plan does not hang on
  -- the tables' statistics (a join of a key list with both tables was at
  -- times planned as a scan of every position in oppo).
  SET v_done = 0;
  SET @ng_e_guid = p_guid, @ng_e_idn = p_idn;
  SET @ng_e_sql = CONCAT('UPDATE @AUTH@.oppo_e s STRAIGHT_JOIN @AUTH@.oppo d ON d.GUID = s.GUID SET ',
                         _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
                         ', d.idnwz_guid = s.IdnWZ WHERE s.GUID = @ng_e_key AND s.IdnOper_e = @ng_e_guid ',
                         'AND d.GUID = @ng_e_key AND d.GUIDNg = s.idnoper AND d.GUIDNg <> ''''');
  PREPARE ng_e_pos FROM @ng_e_sql;
  SET @ng_e_sql = NULL;
  OPEN c_keys;
  copy_keys: LOOP
    FETCH c_keys INTO v_pos;
    IF v_done THEN
      LEAVE copy_keys;
    END IF;
    -- A new position of the copy carries the key of its row in oppo from now on.
    UPDATE @AUTH@.oppo_e e STRAIGHT_JOIN @AUTH@.oppo o ON o.GUID = e.GUID AND o.GUIDNg = p_guid
       SET e.idn = o.idn, e.idnoper = p_guid
     WHERE e.GUID = v_pos AND o.GUID = v_pos AND e.IdnOper_e = p_guid AND e.idn = 0 AND e.idnoper IN (p_guid, '');
    -- Then the document's position takes the copy's values.
    SET @ng_e_key = v_pos;
    EXECUTE ng_e_pos;
  END LOOP;
  CLOSE c_keys;
  DEALLOCATE PREPARE ng_e_pos;
  SET @ng_e_key = NULL;
END
