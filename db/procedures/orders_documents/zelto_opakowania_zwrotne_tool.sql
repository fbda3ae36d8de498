CREATE OR REPLACE PROCEDURE zelto_opakowania_zwrotne_tool(IN p_action VARCHAR(40), IN p_ng VARCHAR(38),
                                                          IN p3 VARCHAR(255), IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The returnable packaging of orders: the goods whose card marks them as
  -- returnable packaging (TowrNg.opakowanie_zwrotne <> 0).
  --   'DODAJ.DO.ZMNG_E': the order copy p_ng of this session gets one
  --     position of quantity 0 for each such goods it has no position of,
  --     in the goods' symbol order, with the goods' data and price. Whole
  --     or nothing: one transaction (the caller's when it has one).
BEGIN
  DECLARE v_towr VARCHAR(38);
  DECLARE v_pos VARCHAR(38) DEFAULT NULL;
  DECLARE v_own TINYINT DEFAULT 0;
  DECLARE v_done TINYINT DEFAULT 0;
  DECLARE c_goods CURSOR FOR
    SELECT t.GUID FROM @AUTH@.TowrNg t
     WHERE t.opakowanie_zwrotne <> 0
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.zmpo_e e WHERE e.idnng = p_ng AND e.idntowr = t.GUID)
     ORDER BY t.symbol, t.GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF IFNULL(p_action, '') <> 'DODAJ.DO.ZMNG_E' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_opakowania_zwrotne_tool: nieznana akcja.';
  END IF;
  CALL _ng_e_own(IFNULL(p_ng, ''), 'OWN');
  CALL _ng_e_tx_begin(v_own);
  OPEN c_goods;
  each_goods: LOOP
    SET v_done = 0;
    FETCH c_goods INTO v_towr;
    IF v_done THEN
      LEAVE each_goods;
    END IF;
    SET v_pos = NULL;
    CALL zmpo_E_Let_Insert('IdnTowr.E', v_pos, p_ng, '', '0', '', '', '', '', '');
    UPDATE @AUTH@.zmpo_e SET idntowr = v_towr, ilosc = 0, ilosc_pierwotna = 0 WHERE GUID = v_pos;
    CALL _pozycje_cenyrabat_zmpo_e('', v_pos, FALSE, FALSE, '', '');
  END LOOP;
  CLOSE c_goods;
  IF v_own THEN
    COMMIT;
  END IF;
END
