CREATE OR REPLACE PROCEDURE _pozycje_cenyrabat_oppo_e(IN p_mode VARCHAR(30), IN p_guid VARCHAR(38), IN p3 BOOLEAN,
                                                      IN p_keep_prices BOOLEAN, IN p5 VARCHAR(255), IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Prices of this session's copy again: 'dla.IdnOper' every position of
  -- the document p_guid, else (empty mode) the position p_guid. A position
  -- whose goods changed (p_keep_prices false) takes the goods' data (symbol,
  -- name, VAT rate); each is recalculated, then the VAT table and totals.
BEGIN
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  IF p_mode = 'dla.IdnOper' THEN
    SET v_doc = p_guid;
  ELSE
    SELECT IdnOper_e INTO v_doc FROM @AUTH@.oppo_e WHERE GUID = p_guid;
  END IF;
  CALL _ng_e_own(v_doc, '');
  IF NOT p_keep_prices THEN
    UPDATE @AUTH@.oppo_e e JOIN @AUTH@.TowrNg t ON t.GUID = e.IdnTowr
       SET e.towrsymb = LEFT(t.symbol, 50), e.towrnazwa = LEFT(t.nazwa, 250), e.idnvat = t.vat, e.usluga = t.usluga
     WHERE e.IdnOper_e = v_doc AND (p_mode = 'dla.IdnOper' OR e.GUID = p_guid);
  END IF;
  UPDATE @AUTH@.oppo_e SET ng_e_dirty = 1 WHERE IdnOper_e = v_doc AND (p_mode = 'dla.IdnOper' OR GUID = p_guid);
  CALL _po_e_recalc(v_doc, '');
  CALL _ng_e_totals(v_doc, 0);
END
