CREATE OR REPLACE PROCEDURE _ng_e_apply_positions(IN p_guid VARCHAR(38), IN p_idn INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The positions of the copy of document p_guid into oppo, in the caller's
  -- transaction: those the copy no longer holds are deleted, the new ones
  -- (idn 0 in the copy) added one row at a time in their order with the
  -- document's GUID and header number p_idn (0 while the header is not
  -- written), and then every position of the document takes its values from
  -- the copy by GUID; the copy's new positions carry their rows' keys. The
  -- new rows go in one INSERT that lists them, in the order they were added
  -- one at a time before (lp, then GUID), so their keys come in that order;
  -- a statement that adds rows it does not count in advance (INSERT ...
  -- SELECT) would hold the table's key counter, and so every other
  -- station's save, until it ends.
BEGIN
  DECLARE v_rows LONGTEXT;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_join_cache INT DEFAULT @@session.join_cache_level;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION join_cache_level = v_join_cache;
    SET SESSION group_concat_max_len = v_max_len;
    RESIGNAL;
  END;
  -- A single-table DELETE: the server's multi-table form, killed in the
  -- middle inside a routine, has brought the whole server down.
  DELETE FROM @AUTH@.oppo_core
   WHERE GUIDNg = p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e_core e WHERE e.GUID = oppo_core.GUID AND e.IdnOper_e = p_guid);
  -- Positions of warehouse documents the copy no longer takes over are
  -- their own documents' again.
  UPDATE @AUTH@.oppo_core SET idnwz_guid = '', idnOperfin = idnoper
   WHERE idnwz_guid = p_guid AND GUIDNg <> p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e_core e WHERE e.GUID = oppo_core.GUID AND e.IdnOper_e = p_guid);
  -- The new rows' keys read plainly (a plain SELECT locks nothing), each
  -- written into the statement as a literal by the server's QUOTE under
  -- this routine's fixed sql_mode; the header's GUID and number are bound.
  SET SESSION group_concat_max_len = 1073741824;
  SELECT GROUP_CONCAT(CONCAT('(', QUOTE(GUID), ', @ng_e_guid, @ng_e_idn)') ORDER BY lp, GUID SEPARATOR ',')
    INTO v_rows
    FROM @AUTH@.oppo_e_core WHERE IdnOper_e = p_guid AND idnoper IN (p_guid, '') AND idn = 0;
  IF v_rows IS NOT NULL THEN
    SET @ng_e_guid = p_guid, @ng_e_idn = p_idn;
    SET @ng_e_sql = CONCAT('INSERT INTO @AUTH@.oppo (GUID, GUIDNg, idnoper) VALUES ', v_rows);
    PREPARE ng_e_rows FROM @ng_e_sql;
    EXECUTE ng_e_rows;
    DEALLOCATE PREPARE ng_e_rows;
    SET @ng_e_sql = NULL;
  END IF;
  -- The copy's positions by their keys, read plainly: the updates below
  -- start from them and reach each row of oppo_e and oppo by its GUID, so
  -- they never scan (and wait for) another station's rows.
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_keys;
  CREATE TEMPORARY TABLE _ng_e_apply_keys (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  SELECT JSON_ARRAYAGG(GUID) INTO v_rows FROM @AUTH@.oppo_e_core WHERE IdnOper_e = p_guid;
  INSERT IGNORE INTO _ng_e_apply_keys (GUID)
    SELECT j.guid FROM JSON_TABLE(IFNULL(v_rows, '[]'), '$[*]' COLUMNS (guid VARCHAR(38) PATH '$')) j;
  SET SESSION group_concat_max_len = v_max_len;
  -- The two updates join the key list with the rows they change. Counted
  -- with a join buffer, a scan of every position in oppo looks cheaper to
  -- the server than a look-up by key, but for a table being updated it
  -- then scans oppo once for each key (a tenth of a second and more per
  -- document at 10 000 positions). Without join buffers each row of oppo
  -- is reached by its GUID.
  SET SESSION join_cache_level = 0;
  -- A position of the copy carries the key of its row in oppo from now on.
  UPDATE _ng_e_apply_keys k STRAIGHT_JOIN @AUTH@.oppo_e_core e ON e.GUID = k.GUID
    STRAIGHT_JOIN @AUTH@.oppo_core o ON o.GUID = k.GUID AND o.GUIDNg = p_guid
     SET e.idn = o.idn, e.idnoper = p_guid
   WHERE e.IdnOper_e = p_guid AND e.idn = 0 AND e.idnoper IN (p_guid, '');
  CALL _ng_e_exec(CONCAT('UPDATE _ng_e_apply_keys k STRAIGHT_JOIN @AUTH@.oppo_e s ON s.GUID = k.GUID AND s.IdnOper_e = ?g ',
                         'STRAIGHT_JOIN @AUTH@.oppo d ON d.GUID = k.GUID SET ',
                         _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
                         ', d.idnwz_guid = s.IdnWZ WHERE d.GUIDNg = s.idnoper AND d.GUIDNg <> '''''), p_guid, p_idn);
  SET SESSION join_cache_level = v_join_cache;
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_keys;
END
