CREATE OR REPLACE PROCEDURE _oppo_wycena_loop(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The valuation of _oppo_wycena position by position, in the order of lp:
  -- the road of a document whose positions depend on each other in a way
  -- the walk of each stock row cannot follow (a correction of a position of
  -- the same document, a position key given twice, a stock row a transfer
  -- brings goods into that another side moves too), where each position's
  -- average is what the earlier ones left.
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_pos, v_towr, v_kor VARCHAR(38);
  DECLARE v_out, v_in, v_mag INT;
  DECLARE v_qty, v_net, v_q, v_v, v_value, v_in_value DECIMAL(19,4);
  DECLARE v_price DECIMAL(30,10);
  DECLARE v_start_v DECIMAL(19,4);
  -- Every stock row the document moves now or moved when it was valued,
  -- with its value and quantity and the document's own part in them, read
  -- as they stand (a plain read locks nothing: the stock rows the save
  -- moves it holds already), in the order of their key.
  DECLARE c_rows CURSOR FOR
    SELECT m.idntowr, m.magazyn, IFNULL(T.wartosc, 0),
           IFNULL(T.wartosc, 0)
           - IFNULL((SELECT SUM(W.wartosc) FROM @AUTH@.oppo_wycena W
                      WHERE W.GUIDNg = p_guid AND W.idntowr = m.idntowr AND W.magazyn = m.magazyn), 0),
           IFNULL(T.ilosc, 0)
           - IFNULL((SELECT SUM(IF(P.domagazynu = m.magazyn, ABS(P.ilosc), 0)
                                - IF(P.zmagazynu = m.magazyn, ABS(P.ilosc), 0))
                       FROM @AUTH@.oppo_core P
                      WHERE P.GUIDNg = p_guid AND P.IdnTowr = m.idntowr AND P.usluga = 0 AND P.tymczasowa = 0
                        AND P.deleted = 0), 0)
      FROM (SELECT P.IdnTowr AS idntowr, P.zmagazynu AS magazyn FROM @AUTH@.oppo_core P
             WHERE P.GUIDNg = p_guid AND P.zmagazynu > 0 AND P.IdnTowr <> ''
            UNION
            SELECT P.IdnTowr, P.domagazynu FROM @AUTH@.oppo_core P
             WHERE P.GUIDNg = p_guid AND P.domagazynu > 0 AND P.IdnTowr <> ''
            UNION
            SELECT W.idntowr, W.magazyn FROM @AUTH@.oppo_wycena W WHERE W.GUIDNg = p_guid) m
      LEFT JOIN @AUTH@.TowrPo T ON T.IdnTowr = m.idntowr AND T.Magazyn = m.magazyn
     ORDER BY m.idntowr, m.magazyn;
  -- The stock rows whose value changed, in the order of their key.
  DECLARE c_values CURSOR FOR
    SELECT idntowr, magazyn, v - v_start FROM _wycena_stan WHERE v <> v_start ORDER BY idntowr, magazyn;
  DECLARE c CURSOR FOR
    SELECT P.GUID, P.IdnTowr, P.zmagazynu, P.domagazynu, ABS(P.ilosc), P.wartnet, P.GUIDKorPO
      FROM @AUTH@.oppo_core P
     WHERE P.GUIDNg = p_guid AND P.usluga = 0 AND P.tymczasowa = 0 AND P.deleted = 0 AND P.IdnTowr <> ''
       AND (P.zmagazynu > 0 OR P.domagazynu > 0)
     ORDER BY P.lp, P.idn;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF p_guid IS NULL OR p_guid = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_oppo_wycena: brak dokumentu.';
  END IF;

  DROP TEMPORARY TABLE IF EXISTS _wycena_stan;
  CREATE TEMPORARY TABLE _wycena_stan (
    idntowr VARCHAR(38) NOT NULL,
    magazyn INT NOT NULL,
    q DECIMAL(19,4) NOT NULL DEFAULT 0,
    v DECIMAL(19,4) NOT NULL DEFAULT 0,
    v_start DECIMAL(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (idntowr, magazyn)
  ) ENGINE=InnoDB;
  -- The stock and value before the document.
  SET v_done = 0;
  OPEN c_rows;
  stock_rows: LOOP
    FETCH c_rows INTO v_towr, v_mag, v_start_v, v_v, v_q;
    IF v_done THEN
      LEAVE stock_rows;
    END IF;
    INSERT INTO _wycena_stan (idntowr, magazyn, q, v, v_start) VALUES (v_towr, v_mag, v_q, v_v, v_start_v);
  END LOOP;
  CLOSE c_rows;
  SET v_done = 0;
  DELETE FROM @AUTH@.oppo_wycena WHERE GUIDNg = p_guid;

  OPEN c;
  positions: LOOP
    FETCH c INTO v_pos, v_towr, v_out, v_in, v_qty, v_net, v_kor;
    IF v_done THEN
      LEAVE positions;
    END IF;
    SET v_value = 0, v_in_value = NULL;
    -- A receipt's own value: a correction's is its corrected position's
    -- price, a purchase's its net (a transfer's is what its issue takes).
    IF v_in > 0 AND v_out = 0 THEN
      IF v_kor <> '' THEN
        SELECT MAX(ROUND(v_qty * K.cenamag, 2)) INTO v_in_value FROM @AUTH@.oppo_core K WHERE K.GUID = v_kor AND K.cenamag > 0;
      ELSEIF v_net > 0 THEN
        SET v_in_value = v_net;
      END IF;
    END IF;
    -- Else the weighted average price of the warehouse it leaves (or enters,
    -- for a receipt without a value of its own), the goods' purchase or
    -- record price without valued stock; the issue of all that is left
    -- takes all its value. (Lookups that may find nothing read an
    -- aggregate, one row always: a SELECT INTO finding no row would end the
    -- loop of positions; and a plain SELECT locks nothing, where a
    -- subquery of an assignment would lock what it reads.)
    SET v_mag = IF(v_out > 0, v_out, IF(v_in > 0 AND v_in_value IS NULL, v_in, 0));
    IF v_mag > 0 THEN
      SELECT MAX(q), MAX(v) INTO v_q, v_v FROM _wycena_stan WHERE idntowr = v_towr AND magazyn = v_mag;
      IF v_q > 0 AND v_v > 0 THEN
        SET v_price = v_v / v_q;
      ELSE
        SELECT MAX(IF(cenazkpnet > 0, cenazkpnet, cenaewid)) INTO v_price FROM @AUTH@.TowrNg_ceny WHERE GUID = v_towr;
      END IF;
      SET v_value = IF(v_out > 0 AND v_q > 0 AND v_v > 0 AND v_qty >= v_q, v_v, ROUND(v_qty * IFNULL(v_price, 0), 2));
    END IF;
    IF v_out > 0 THEN
      UPDATE _wycena_stan SET q = q - v_qty, v = v - v_value WHERE idntowr = v_towr AND magazyn = v_out;
      INSERT INTO @AUTH@.oppo_wycena (GUIDNg, GUID, idntowr, magazyn, ilosc, wartosc)
        VALUES (p_guid, v_pos, v_towr, v_out, -v_qty, -v_value);
    END IF;
    IF v_in > 0 THEN
      SET v_value = IFNULL(v_in_value, v_value);
      UPDATE _wycena_stan SET q = q + v_qty, v = v + v_value WHERE idntowr = v_towr AND magazyn = v_in;
      INSERT INTO @AUTH@.oppo_wycena (GUIDNg, GUID, idntowr, magazyn, ilosc, wartosc)
        VALUES (p_guid, v_pos, v_towr, v_in, v_qty, v_value);
    END IF;
    UPDATE @AUTH@.oppo_core SET wartmag = v_value, cenamag = IF(v_qty > 0, ROUND(v_value / v_qty, 4), 0) WHERE GUID = v_pos;
  END LOOP;
  CLOSE c;

  -- Positions that move no value (services, drafts) carry none.
  UPDATE @AUTH@.oppo_core SET wartmag = 0, cenamag = 0
   WHERE GUIDNg = p_guid AND (usluga <> 0 OR tymczasowa <> 0 OR deleted <> 0) AND (wartmag <> 0 OR cenamag <> 0);
  -- The stock rows' values by the difference, only where it changed, each
  -- row by its key in the order every save takes them.
  SET v_done = 0;
  OPEN c_values;
  stock_values: LOOP
    FETCH c_values INTO v_towr, v_mag, v_v;
    IF v_done THEN
      LEAVE stock_values;
    END IF;
    UPDATE @AUTH@.TowrPo SET wartosc = wartosc + v_v WHERE IdnTowr = v_towr AND Magazyn = v_mag;
  END LOOP;
  CLOSE c_values;
  DROP TEMPORARY TABLE IF EXISTS _wycena_stan;
END
