CREATE OR REPLACE PROCEDURE _ng_e_apply(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Writes this session's copy into opng and oppo in one transaction: the
  -- VAT table and totals summed again from the positions, a number drawn for
  -- a document that has none (numdok_draw, in this transaction, so a
  -- rolled-back apply gives its number back), the header written (a new
  -- document gets its idn), the positions the copy no longer holds deleted,
  -- the others updated, the new ones (idn 0 in the copy) added, all with the
  -- header's key, dates, counterparty and warehouses. Any error, or the connection's end, rolls all of it
  -- back; the copy stays as it was until the commit, after which it is the
  -- copy of the saved document.
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_rodzaj, v_magazyn, v_grupa, v_shared, v_counter INT DEFAULT 0;
  DECLARE v_field VARCHAR(20);
  DECLARE v_number VARCHAR(50);
  DECLARE v_mask VARCHAR(100);
  DECLARE v_date DATE;
  CALL _ng_e_no_transaction();
  -- The handler rolls back this procedure's own transaction only.
  BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  -- The copy's own row first: a second apply of the same copy waits here.
  SELECT session_idn INTO v_counter FROM @AUTH@._ng_e_copies WHERE GUID = p_guid FOR UPDATE;
  CALL _po_e_recalc(p_guid, '');
  CALL _ng_e_totals(p_guid, 1);
  UPDATE @AUTH@.opng_e SET ExtFlags = REPLACE(IFNULL(ExtFlags, ''), '<GUI><USE_VALIDATOR>', '') WHERE GUID = p_guid;
  SELECT h.rodzaj, IF(h.zmagazynu > 0, h.zmagazynu, h.domagazynu), IFNULL(d.grupa, 0), IFNULL(d.wspolna, 0),
         IFNULL(d.mask, ''), IFNULL(h.datawystaw, DATE(_sys_now()))
    INTO v_rodzaj, v_magazyn, v_grupa, v_shared, v_mask, v_date
    FROM @AUTH@.opng_e h LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj WHERE h.GUID = p_guid;
  SET v_field = CASE v_grupa WHEN 2 THEN 'nrdokmag' WHEN 6 THEN 'nrdokkas' ELSE 'nrdokfin' END;
  SELECT CASE v_field WHEN 'nrdokmag' THEN nrdokmag WHEN 'nrdokkas' THEN nrdokkas ELSE nrdokfin END INTO v_number
    FROM @AUTH@.opng_e WHERE GUID = p_guid;
  IF v_number = '' OR v_number = 'LOCKED' THEN
    SET v_counter = numdok_draw('numdok', v_rodzaj, IF(v_shared <> 0, 1, v_magazyn));
    SET v_number = _ng_e_number(v_mask, v_counter, v_date, v_magazyn);
    UPDATE @AUTH@.opng_e
       SET nrdokmag = IF(v_field = 'nrdokmag', v_number, nrdokmag), nrdokkas = IF(v_field = 'nrdokkas', v_number, nrdokkas),
           nrdokfin = IF(v_field = 'nrdokfin', v_number, nrdokfin)
     WHERE GUID = p_guid;
  END IF;
  SELECT idn INTO v_idn FROM @AUTH@.opng WHERE GUID = p_guid LIMIT 1 FOR UPDATE;
  IF v_idn IS NULL THEN
    CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.opng (', _ng_e_cols('opng_e', 'opng', 'list', 'idn'), ') SELECT ',
                           _ng_e_cols('opng_e', 'opng', 'src', 'idn'), ' FROM @AUTH@.opng_e s WHERE s.GUID = ?g'), p_guid, 0);
    SET v_idn = LAST_INSERT_ID();
    UPDATE @AUTH@.opng_e SET idn = v_idn WHERE GUID = p_guid;
  ELSE
    CALL _ng_e_exec(CONCAT('UPDATE @AUTH@.opng d JOIN @AUTH@.opng_e s ON s.GUID = ?g SET ',
                           _ng_e_cols('opng_e', 'opng', 'set', 'idn,GUID'), ' WHERE d.idn = ?i'), p_guid, v_idn);
  END IF;
  CALL _ng_e_apply_positions(p_guid, v_idn);
  -- What a position takes from its header.
  UPDATE @AUTH@.oppo o JOIN @AUTH@.opng h ON h.idn = v_idn
     SET o.idnoper = h.idn, o.rodzaj = h.rodzaj, o.rodzaj_typ = h.rodzaj_typ, o.datawystaw = h.datawystaw,
         o.datasprzed = h.datasprzed, o.datawplywu = h.datawplywu, o.kontrGUID = h.kontrGUID,
         o.tymczasowa = h.tymczasowa, o.deleted = h.deleted,
         o.zmagazynu = IF(o.zmagazynu = 0, h.zmagazynu, o.zmagazynu),
         o.domagazynu = IF(o.domagazynu = 0, h.domagazynu, o.domagazynu)
   WHERE o.GUIDNg = p_guid;
  UPDATE @AUTH@._ng_e_copies SET handle_oper = 'EDIT', need_update = 0 WHERE GUID = p_guid;
  UPDATE @AUTH@.ng_e_rec SET handle_oper = 'EDIT' WHERE GUID = p_guid;
  COMMIT;
  END;
END
