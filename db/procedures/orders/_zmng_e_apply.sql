CREATE OR REPLACE PROCEDURE _zmng_e_apply(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- An order's edit copy into the order, in a transaction of its own (none
  -- may be open around it): the header (a new order inserted, a stored one
  -- changed; its key, number, statuses and author stay the server's), the
  -- positions of the current version (those gone from the copy deleted,
  -- the copy's changed, its new ones added), the number of a new order, the
  -- server's figures, stock booking and VAT table. Every write meets the
  -- orders' guard (the session's rights). The copy then takes what the
  -- server gave (key, number, figures, the positions' keys). A failure
  -- leaves the order as it was.
  -- Internal: called by zmng_E_Let after the owner's check (not granted).
BEGIN
  DECLARE v_idn, v_nr INT DEFAULT NULL;
  DECLARE v_text VARCHAR(100);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _ng_e_no_transaction();
  CALL _zmng_e_recalc(p_guid);
  CALL _zmng_e_price_check(p_guid);
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SELECT MAX(idn) INTO v_idn FROM @AUTH@.zmng WHERE GUID = p_guid;
  IF v_idn IS NULL THEN
    CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.zmng (',
                           _ng_e_cols('zmng_e', 'zmng', 'list', 'idn,nrzamw,status,status_obieg'), ') SELECT ',
                           _ng_e_cols('zmng_e', 'zmng', 'src', 'idn,nrzamw,status,status_obieg'),
                           ' FROM @AUTH@.zmng_e s WHERE s.GUID = ?g'), p_guid, 0);
    SELECT MAX(idn) INTO v_idn FROM @AUTH@.zmng WHERE GUID = p_guid;
  ELSE
    CALL _ng_e_exec(CONCAT('UPDATE @AUTH@.zmng d JOIN @AUTH@.zmng_e s ON s.GUID = d.GUID SET ',
                           _ng_e_cols('zmng_e', 'zmng', 'set', 'idn,GUID,nrzamw,status,status_obieg,idnuser,CreatorGUID,Create_At'),
                           ' WHERE d.idn = ?i'), p_guid, v_idn);
  END IF;
  DELETE d FROM @AUTH@.zmpo d JOIN @AUTH@.zmng h ON h.idn = v_idn AND d.idnng = h.GUID AND d.wersja = h.wersja
   WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.zmpo_e s WHERE s.idnng = p_guid AND s.idn = d.idn);
  CALL _ng_e_exec(CONCAT('UPDATE @AUTH@.zmpo d JOIN @AUTH@.zmpo_e s ON s.idn = d.idn AND s.idnng = ?g SET ',
                         _ng_e_cols('zmpo_e', 'zmpo', 'set', 'idn,GUID,idnng,zrealizowano,zlecono,spakowano'),
                         ' WHERE d.idnng = ?g'), p_guid, v_idn);
  CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.zmpo (', _ng_e_cols('zmpo_e', 'zmpo', 'list', 'idn'), ') SELECT ',
                         _ng_e_cols('zmpo_e', 'zmpo', 'src', 'idn'),
                         ' FROM @AUTH@.zmpo_e s WHERE s.idnng = ?g AND s.idn = 0'), p_guid, v_idn);
  IF (SELECT TRIM(nrzamw) FROM @AUTH@.zmng WHERE idn = v_idn) = '' THEN
    CALL _zmng_number_give(p_guid, '', '', v_nr, v_text);
  END IF;
  CALL _zmng_after_apply(p_guid);
  CALL _zmng_vat_update(p_guid);
  COMMIT;
  -- The copy takes what the server gave.
  UPDATE @AUTH@.zmng_e e JOIN @AUTH@.zmng z ON z.idn = v_idn
     SET e.idn = z.idn, e.nrzamw = z.nrzamw, e.ilepoz = z.ilepoz, e.ilepozzreal = z.ilepozzreal, e.netto = z.netto,
         e.brutto = z.brutto, e.nettoWal = z.nettoWal, e.bruttowal = z.bruttowal, e.idnuser = z.idnuser,
         e.CreatorGUID = z.CreatorGUID
   WHERE e.GUID = p_guid;
  UPDATE @AUTH@.zmpo_e e JOIN @AUTH@.zmpo z ON z.GUID = e.GUID AND z.idnng = p_guid SET e.idn = z.idn
   WHERE e.idnng = p_guid AND e.idn = 0;
  -- A saved new order is a stored one for the copy from now on.
  UPDATE @AUTH@._ng_e_copies SET handle_oper = 'EDIT' WHERE GUID = p_guid;
END
