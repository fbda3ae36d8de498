CREATE OR REPLACE PROCEDURE oppo_E_Let_Insert(IN p_action VARCHAR(30), INOUT p_pos VARCHAR(38), IN p_guid VARCHAR(38),
                                              IN p_towr VARCHAR(38), IN p_ilosc VARCHAR(40), IN p_cena VARCHAR(40),
                                              IN p7 VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255),
                                              IN p10 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'IdnTowr.E': a new position of this session's copy, after its last one,
  -- with the goods p_towr (its symbol, name, unit's name and VAT rate; none when
  -- empty), quantity p_ilosc and net price p_cena (numbers with a point),
  -- the header's warehouses, currency and rate, in the calculation mode
  -- the window gives a new position (_ng_e_calc_mode: a fiscal receipt
  -- counts from the gross price), calculated at once. Answers
  -- its GUID (column GUID), also in p_pos.
  -- 'From.zmng.NEW': a new position realising the order line p9 of order p7
  -- (an order the document's kind realises: a sale's customer orders, a
  -- purchase's supplier orders of the copy's counterparty, a transfer's
  -- orders of its issuing warehouse; not fully realised, not in the copy
  -- yet): its goods (their unit's name too) and what is left to realise,
  -- priced by the copy's price road. p8 is the header's order-realisation mode, 0, 1 or 2 (anything
  -- else is refused): the order lines of this database keep no prices or
  -- rates of their own, so each mode prices the position by the copy's
  -- price road; the position realises its line in every mode. p10
  -- 'BEZ.CEN': the caller prices the position itself (the price road is
  -- not run; the position stays at price 0 until it does).
  -- 'Multiplikuj': the position p_pos of this session's copy becomes
  -- p_ilosc positions (2 .. 100) that share its quantity (each the quotient
  -- to 4 decimals, the first one the rest too); the copies take every
  -- column of the position but its keys, instances and VAT sums; they come
  -- after the position's number (the caller numbers the list again).
  -- A new position is added in one transaction of its own when the caller
  -- has none (_ng_e_tx_begin): it is whole or not there.
BEGIN
  DECLARE v_lp INT DEFAULT 0;
  DECLARE v_q, v_c DECIMAL(19,4);
  DECLARE v_line VARCHAR(38) DEFAULT NULL;
  DECLARE v_own TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF p_action = 'Multiplikuj' THEN
    SELECT IdnOper_e INTO v_line FROM @AUTH@.oppo_e WHERE GUID = IFNULL(p_pos, '') LIMIT 1;
    IF v_line IS NULL OR v_line = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej pozycji kopii edycyjnej.';
    END IF;
    IF TRIM(IFNULL(p_ilosc, '')) NOT REGEXP '^[0-9]{1,3}$' OR CAST(TRIM(p_ilosc) AS SIGNED) NOT BETWEEN 2 AND 100 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycję można rozbić na 2 do 100 pozycji.';
    END IF;
    CALL _ng_e_no_transaction();
    CALL _ng_e_own(v_line, '');
    BEGIN
      DECLARE v_n INT DEFAULT CAST(TRIM(p_ilosc) AS SIGNED);
      DECLARE v_i INT DEFAULT 1;
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      SELECT ilosc INTO v_q FROM @AUTH@.oppo_e WHERE GUID = p_pos FOR UPDATE;
      SET v_c = TRUNCATE(v_q / v_n, 4);
      WHILE v_i < v_n DO
        CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.oppo_e (',
                               _ng_e_cols('oppo_e', 'oppo_e', 'list', 'idn,GUID,ilosc,ng_e_dirty,ng_e_vat_dirty,e_vat_id,e_net,e_vat,e_brt,e_netwal'),
                               ', GUID, ilosc, ng_e_dirty, ng_e_vat_dirty, e_vat_id, e_net, e_vat, e_brt, e_netwal) SELECT ',
                               _ng_e_cols('oppo_e', 'oppo_e', 'src', 'idn,GUID,ilosc,ng_e_dirty,ng_e_vat_dirty,e_vat_id,e_net,e_vat,e_brt,e_netwal'),
                               ', CONCAT(''{'', UPPER(UUID()), ''}''), ', v_c, ', 1, 1, 0, 0, 0, 0, 0',
                               ' FROM @AUTH@.oppo_e s WHERE s.GUID = ?g'), p_pos, 0);
        SET v_i = v_i + 1;
      END WHILE;
      UPDATE @AUTH@.oppo_e SET ilosc = v_q - v_c * (v_n - 1) WHERE GUID = p_pos;
      CALL _po_e_recalc(v_line, '');
      CALL _ng_e_totals(v_line, 0);
      COMMIT;
    END;
  ELSEIF p_action = 'From.zmng.NEW' THEN
    IF IFNULL(p8, '') NOT IN ('0', '1', '2') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_E_Let_Insert: niepoprawny tryb realizacji zamówienia.';
    END IF;
    CALL _ng_e_own(p_guid, '');
    CALL _ng_e_tx_begin(v_own);
    SELECT z.GUID INTO v_line
      FROM @AUTH@.opng_e h
      JOIN @AUTH@.zmpo z ON z.GUID = IFNULL(p9, '') AND z.idnng = IFNULL(p7, '')
      JOIN @AUTH@.zmng n ON n.GUID = z.idnng
     WHERE h.GUID = p_guid AND ABS(z.zrealizowano) < ABS(z.ilosc)
       AND ((h.rodzaj IN (0, 1, 2, 10, 50, 80) AND z.rodzaj IN (27, 52) AND n.kontrGUID = h.kontrGUID)
            OR (h.rodzaj IN (5, 12, 62, 81) AND z.rodzaj IN (28, 74) AND n.kontrGUID = h.kontrGUID)
            OR (h.rodzaj = 9 AND z.rodzaj = 91 AND z.idnmagazyn = h.zmagazynu))
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_guid AND e.GUIDzm = z.GUID)
     ORDER BY z.idn LIMIT 1;
    IF v_line IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tej pozycji zamówienia nie można zrealizować tym dokumentem.';
    END IF;
    SELECT IFNULL(MAX(lp), 0) + 1 INTO v_lp FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid;
    SET p_pos = CONCAT('{', UPPER(UUID()), '}');
    INSERT INTO @AUTH@.oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, towrsymb, towrnazwa, usluga, idnvat,
                               ilosc, cenanet, zmagazynu, domagazynu, waluta, kurs, rodzaj, rodzaj_typ, datawystaw,
                               kontrGUID, tymczasowa, GUIDzm, ng_e_dirty, jednostka, Rodzaj_Przeliczenia)
      SELECT p_pos, p_guid, p_guid, '', v_lp, z.idntowr, IFNULL(LEFT(t.symbol, 50), ''),
             LEFT(IFNULL(t.nazwa, z.towrnazwa), 250), IFNULL(t.usluga, z.usluga), IFNULL(t.vat, 15),
             ABS(z.ilosc) - ABS(z.zrealizowano), 0, h.zmagazynu, h.domagazynu, h.waluta, IF(h.kurs = 0, 1, h.kurs),
             h.rodzaj, h.rodzaj_typ, h.datawystaw, h.kontrGUID, h.tymczasowa, z.GUID, 1, IFNULL(LEFT(j.Nazwa, 10), ''),
             _ng_e_calc_mode(p_guid, 0)
        FROM @AUTH@.opng_e h JOIN @AUTH@.zmpo z ON z.GUID = v_line
        LEFT JOIN @AUTH@.TowrNg t ON t.GUID = z.idntowr AND z.idntowr <> ''
        LEFT JOIN @AUTH@.Jednostki j ON j.idn = t.jednostka
       WHERE h.GUID = p_guid
       ORDER BY z.idn LIMIT 1;
    CALL _po_e_recalc(p_guid, p_pos);
    IF IFNULL(p10, '') <> 'BEZ.CEN' AND EXISTS (SELECT 1 FROM @AUTH@.oppo_e WHERE GUID = p_pos AND IdnTowr <> '') THEN
      CALL _pozycje_cenyrabat_oppo_e('', p_pos, FALSE, TRUE, '', '');
    END IF;
    CALL _ng_e_totals(p_guid, 0);
    IF v_own THEN
      COMMIT;
    END IF;
    SELECT p_pos AS GUID;
  ELSE
  IF p_action <> 'IdnTowr.E' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_E_Let_Insert: nieznana akcja.';
  END IF;
  IF IFNULL(p_ilosc, '') NOT REGEXP '^-?[0-9]{1,14}([.][0-9]{1,4})?$'
     OR IFNULL(p_cena, '') NOT REGEXP '^-?[0-9]{1,14}([.][0-9]{1,4})?$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_E_Let_Insert: niepoprawna ilość lub cena.';
  END IF;
  SET v_q = CAST(p_ilosc AS DECIMAL(19,4)), v_c = CAST(p_cena AS DECIMAL(19,4));
  CALL _ng_e_own(p_guid, '');
  CALL _ng_e_tx_begin(v_own);
  SELECT IFNULL(MAX(lp), 0) + 1 INTO v_lp FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid;
  SET p_pos = CONCAT('{', UPPER(UUID()), '}');
  INSERT INTO @AUTH@.oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, towrsymb, towrnazwa, usluga, idnvat,
                             ilosc, cenanet, zmagazynu, domagazynu, waluta, kurs, rodzaj, rodzaj_typ, datawystaw,
                             kontrGUID, tymczasowa, ng_e_dirty, jednostka, Rodzaj_Przeliczenia)
    SELECT p_pos, p_guid, p_guid, '', v_lp, IFNULL(t.GUID, ''), IFNULL(LEFT(t.symbol, 50), ''), IFNULL(LEFT(t.nazwa, 250), ''),
           IFNULL(t.usluga, 0), IFNULL(t.vat, 15), v_q, v_c, h.zmagazynu, h.domagazynu, h.waluta,
           IF(h.kurs = 0, 1, h.kurs), h.rodzaj, h.rodzaj_typ, h.datawystaw, h.kontrGUID, h.tymczasowa, 1,
           IFNULL(LEFT(j.Nazwa, 10), ''), _ng_e_calc_mode(p_guid, 0)
      FROM @AUTH@.opng_e h LEFT JOIN @AUTH@.TowrNg t ON t.GUID = p_towr AND p_towr <> ''
      LEFT JOIN @AUTH@.Jednostki j ON j.idn = t.jednostka
     WHERE h.GUID = p_guid;
  CALL _po_e_recalc(p_guid, p_pos);
  CALL _ng_e_totals(p_guid, 0);
  IF v_own THEN
    COMMIT;
  END IF;
  SELECT p_pos AS GUID;
  END IF;
END
