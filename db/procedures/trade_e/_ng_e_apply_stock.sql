CREATE OR REPLACE PROCEDURE _ng_e_apply_stock(IN p_guid VARCHAR(38), IN p_prec INT, IN p_accept INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The stock step of the apply of the copy of document p_guid, in its
  -- transaction (READ COMMITTED), after its order lines' step: each stock
  -- row by goods and warehouse (in that order, as every station takes
  -- them) moved by what the copy changes against the saved document, by
  -- the kinds' stock direction (drafts and services move nothing; what a
  -- position moves is _oppo_ilosc_ruchu's, so a correction's raised
  -- quantity goes against its kind's direction), with
  -- the order counters of the order lines its changed positions realise
  -- (_ng_e_apply_lines); quantities rounded to p_prec places. Each row the
  -- document moves, even by nothing, is held to the commit. A row that
  -- would fall below zero refuses the save unless p_accept is on; a row
  -- that is not there is added where the document brings goods (or takes
  -- them with p_accept on).
  -- Internal: called by _ng_e_apply_try only (not granted).
BEGIN
  DECLARE v_stock LONGTEXT CHARACTER SET utf8mb4 DEFAULT NULL;
  DECLARE v_odd INT DEFAULT 0;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_join_cache INT DEFAULT @@session.join_cache_level;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_towr VARCHAR(38);
  DECLARE v_stock_mag INT;
  DECLARE v_delta, v_have, v_zam, v_oo, v_rez DOUBLE;
  DECLARE v_held INT DEFAULT 0;
  DECLARE v_symbol VARCHAR(50);
  DECLARE v_name VARCHAR(250);
  DECLARE v_msg VARCHAR(1000);
  -- The stock rows' changes (v_stock, made in the transaction below: the
  -- rows by goods and warehouse, in that order), one by one.
  DECLARE c_stock CURSOR FOR
    SELECT j.towr, j.mag, j.q, j.zam, j.oo, j.rez FROM JSON_TABLE(v_stock, '$[*]' COLUMNS (
             ord FOR ORDINALITY, towr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]',
             mag INT PATH '$[1]', q DOUBLE PATH '$[2]', zam DOUBLE PATH '$[3]', oo DOUBLE PATH '$[4]',
             rez DOUBLE PATH '$[5]')) j
     ORDER BY j.ord;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_max_len;
    SET SESSION join_cache_level = v_join_cache;
    RESIGNAL;
  END;
  -- What the copy moves in each row, read in one statement. The order
  -- counters pass as doubles (what the one-by-one road adds): rounded,
  -- they would be written out to their places only and come back another
  -- double.
  SET SESSION group_concat_max_len = 1073741824;
  SELECT JSON_ARRAYAGG(JSON_ARRAY(g.IdnTowr, g.Magazyn, g.q, CAST(g.zam AS DOUBLE), CAST(g.oo AS DOUBLE),
                                  CAST(g.rez AS DOUBLE)) ORDER BY g.IdnTowr, g.Magazyn)
    INTO v_stock FROM (
    SELECT m.IdnTowr, m.Magazyn, SUM(m.q) AS q, ROUND(SUM(m.zam), p_prec) AS zam, ROUND(SUM(m.oo), p_prec) AS oo,
           ROUND(SUM(m.rez), p_prec) AS rez FROM (
      SELECT e.IdnTowr, IF(e.zmagazynu = 0, h.zmagazynu, e.zmagazynu) AS Magazyn, -_oppo_ilosc_ruchu(h.rodzaj, e.ilosc) AS q, 0 AS zam, 0 AS oo, 0 AS rez
        FROM @AUTH@.oppo_e_core e JOIN @AUTH@.opng_e_core h ON h.GUID = e.IdnOper_e
        JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj
       WHERE e.IdnOper_e = p_guid AND e.idnoper IN (p_guid, '') AND h.tymczasowa = 0 AND e.usluga = 0 AND e.IdnTowr <> '' AND k.kierunek_mag IN (1, 2)
      UNION ALL
      SELECT e.IdnTowr, IF(e.domagazynu = 0, h.domagazynu, e.domagazynu), _oppo_ilosc_ruchu(h.rodzaj, e.ilosc), 0, 0, 0
        FROM @AUTH@.oppo_e_core e JOIN @AUTH@.opng_e_core h ON h.GUID = e.IdnOper_e
        JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj
       WHERE e.IdnOper_e = p_guid AND e.idnoper IN (p_guid, '') AND h.tymczasowa = 0 AND e.usluga = 0 AND e.IdnTowr <> '' AND k.kierunek_mag IN (0, 1)
      UNION ALL
      SELECT o.IdnTowr, o.zmagazynu, _oppo_ilosc_ruchu(o.rodzaj, o.ilosc), 0, 0, 0
        FROM @AUTH@.oppo_core o JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = o.rodzaj
       WHERE o.GUIDNg = p_guid AND o.tymczasowa = 0 AND o.deleted = 0 AND o.usluga = 0 AND o.IdnTowr <> ''
         AND k.kierunek_mag IN (1, 2)
      UNION ALL
      SELECT o.IdnTowr, o.domagazynu, -_oppo_ilosc_ruchu(o.rodzaj, o.ilosc), 0, 0, 0
        FROM @AUTH@.oppo_core o JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = o.rodzaj
       WHERE o.GUIDNg = p_guid AND o.tymczasowa = 0 AND o.deleted = 0 AND o.usluga = 0 AND o.IdnTowr <> ''
         AND k.kierunek_mag IN (0, 1)
      UNION ALL
      -- The order counters of the order line's warehouse: what a customer
      -- order (27, 52, 73, 91) still has ordered and reserved, by the
      -- order's type, and what a supplier order (28, 74) still brings.
      SELECT towr, idnmagazyn, 0,
             CASE WHEN rodzaj IN (28, 74) THEN -q WHEN MagTyp = 2 THEN 0 ELSE -IF(ABS(q) > ABS(line_ilosc), SIGN(q) * ABS(line_ilosc), q) END,
             IF(rodzaj IN (28, 74) OR MagTyp <> 2, 0, IF(ABS(q) > ABS(line_ilosc), SIGN(q) * ABS(line_ilosc), q)),
             IF(rodzaj IN (28, 74) OR reserve = 0, 0, IF(MagTyp = 2, 1, -1) * IF(ABS(q) > ABS(line_ilosc), SIGN(q) * ABS(line_ilosc), q))
        FROM _ng_e_apply_lines
       WHERE usl = 0 AND mag > 0 AND towr <> '' AND idnmagazyn > 0
         AND (rodzaj <> 91 OR mag = idnmagazyn) AND rodzaj IN (27, 52, 73, 91, 28, 74)) m
     WHERE m.Magazyn > 0
     GROUP BY m.IdnTowr, m.Magazyn) g;
  SET SESSION group_concat_max_len = v_max_len;
  -- Every one of those rows held, in that order, in one locking read (a
  -- row it moves by nothing too: the valuation after may change its
  -- value), which also tells whether a row is missing or would fall below
  -- zero. Where none is, the rows move in one update; else one by one,
  -- which adds the missing rows and names the goods a shortage refuses.
  -- Both reach each row by its goods and warehouse, with no join buffer:
  -- with one, the server counts a scan of a small stock table cheaper, and
  -- that scan would hold every row it read, and so stop every other
  -- station's save to the commit.
  SET SESSION join_cache_level = 0;
  SELECT IFNULL(SUM(t.idn IS NULL
                    OR NOT IFNULL(j.q >= 0 OR p_accept <> 0 OR ROUND(t.ilosc + j.q, p_prec) >= 0, FALSE)), 0)
    INTO v_odd
    FROM JSON_TABLE(v_stock, '$[*]' COLUMNS (
           ord FOR ORDINALITY, towr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]',
           mag INT PATH '$[1]', q DOUBLE PATH '$[2]')) j
    LEFT JOIN @AUTH@.TowrPo t ON t.IdnTowr = j.towr AND t.Magazyn = j.mag
     FOR UPDATE;
  IF v_odd = 0 THEN
    UPDATE JSON_TABLE(v_stock, '$[*]' COLUMNS (
             towr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]',
             mag INT PATH '$[1]', q DOUBLE PATH '$[2]', zam DOUBLE PATH '$[3]', oo DOUBLE PATH '$[4]',
             rez DOUBLE PATH '$[5]')) j
      STRAIGHT_JOIN @AUTH@.TowrPo t ON t.IdnTowr = j.towr AND t.Magazyn = j.mag
       SET t.ilosc = ROUND(t.ilosc + j.q, p_prec), t.zamowiono = t.zamowiono + j.zam,
           t.zamowiono_OO = t.zamowiono_OO + j.oo, t.zarezerwowano = t.zarezerwowano + j.rez
     WHERE NOT (j.q = 0 AND j.zam = 0 AND j.oo = 0 AND j.rez = 0);
  END IF;
  SET SESSION join_cache_level = v_join_cache;
  SET v_done = IF(v_odd = 0, 1, 0);
  OPEN c_stock;
  stock: LOOP
    IF v_done THEN
      LEAVE stock;
    END IF;
    FETCH c_stock INTO v_towr, v_stock_mag, v_delta, v_zam, v_oo, v_rez;
    IF v_done THEN
      LEAVE stock;
    END IF;
    -- A row the document moves by nothing is only held: the valuation
    -- after may change its value, and every row is taken in this order.
    IF v_delta = 0 AND v_zam = 0 AND v_oo = 0 AND v_rez = 0 THEN
      SELECT COUNT(*) INTO v_held FROM @AUTH@.TowrPo WHERE IdnTowr = v_towr AND Magazyn = v_stock_mag FOR UPDATE;
      ITERATE stock;
    END IF;
    UPDATE @AUTH@.TowrPo SET ilosc = ROUND(ilosc + v_delta, p_prec), zamowiono = zamowiono + v_zam,
                             zamowiono_OO = zamowiono_OO + v_oo, zarezerwowano = zarezerwowano + v_rez
     WHERE IdnTowr = v_towr AND Magazyn = v_stock_mag
       AND (v_delta >= 0 OR p_accept <> 0 OR ROUND(ilosc + v_delta, p_prec) >= 0);
    IF ROW_COUNT() = 0 THEN
      -- Not changed: no row yet, a change below the precision, or a
      -- shortage; a row that is not there keeps no order counters.
      SET v_have = NULL;
      SELECT ilosc INTO v_have FROM @AUTH@.TowrPo WHERE IdnTowr = v_towr AND Magazyn = v_stock_mag FOR UPDATE;
      SET v_done = 0;
      IF v_have IS NULL AND (v_delta > 0 OR (p_accept <> 0 AND v_delta <> 0)) THEN
        INSERT INTO @AUTH@.TowrPo (IdnTowr, Magazyn, ilosc) VALUES (v_towr, v_stock_mag, ROUND(v_delta, p_prec))
          ON DUPLICATE KEY UPDATE ilosc = ROUND(ilosc + v_delta, p_prec);
      ELSEIF v_delta < 0 AND p_accept = 0 AND (v_have IS NULL OR ROUND(v_have + v_delta, p_prec) < 0) THEN
        SELECT LEFT(IFNULL(MAX(symbol), v_towr), 50), LEFT(IFNULL(MAX(nazwa), v_towr), 250) INTO v_symbol, v_name
          FROM @AUTH@.TowrNg WHERE GUID = v_towr;
        SET v_msg = LEFT(CONCAT('Nie zapisano stanu towaru "', v_name, '" (', v_symbol, ') w magazynie ', v_stock_mag,
                                   ': na stanie jest ', FORMAT(IFNULL(v_have, 0), 2, 'pl_PL'), ', a dokument zabiera ',
                                   FORMAT(-v_delta, 2, 'pl_PL'), '. Dokument nie został zapisany.'), 500);
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
      END IF;
    END IF;
  END LOOP;
  CLOSE c_stock;
END
