CREATE OR REPLACE PROCEDURE _oppo_wycena_set(IN p_guid VARCHAR(38), IN p_positions LONGTEXT CHARACTER SET utf8mb4,
                                             IN p_stan LONGTEXT CHARACTER SET utf8mb4, IN p_reset INT,
                                             IN p_earlier INT, IN p_values LONGTEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The valuation of _oppo_wycena for a document whose positions do not
  -- depend on each other, over the positions and the stock rows it read
  -- (p_positions and p_stan, their JSON texts; p_reset 1 when a position
  -- that moves no value carries one once the others are written; p_earlier
  -- 1 when it holds rows of oppo_wycena from an earlier valuation; p_values
  -- the positions' values where its caller made them, _oppo_wycena_chain's
  -- walk of stock rows moved by several positions, else NULL): each
  -- position is valued from the stock before the document, and what each
  -- stock row gains or loses is made from those values, in one statement
  -- for all; its rows of oppo_wycena are written in the order the loop
  -- writes them (by lp, the issue side before the receipt side), the
  -- positions and the stock rows by their keys in one statement each.
  -- What is read and made passes between the statements as JSON texts of
  -- decimal strings, not through temporary tables (making and dropping two
  -- of them cost a save more than the valuation's own work); a JSON text
  -- is joined by a key only through a grouped derived table, which the
  -- server materialises with an index on that key. The results equal
  -- _oppo_wycena_loop's for such a document, decimal for decimal: each
  -- value is cast to the type the loop keeps it in before the next one is
  -- made from it.
  -- Internal: called by _oppo_wycena only (not granted: it trusts the
  -- positions and stock rows its caller read).
BEGIN
  DECLARE v_values, v_stock LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_valued INT DEFAULT 0;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  SET SESSION group_concat_max_len = 1073741824;
  IF p_values IS NOT NULL THEN
    SET v_values = p_values, v_valued = JSON_LENGTH(p_values);
  ELSE
  -- Each position's value: a receipt's own (a correction's is its
  -- corrected position's price, a purchase's its net; a transfer's is what
  -- its issue takes), else the average of the warehouse it leaves (or
  -- enters, for a receipt without a value of its own) before the document.
  WITH a AS (
         SELECT j.*, CAST(IF(j.do_mag > 0 AND j.z_mag = 0, IF(j.has_kor, j.kor_value, IF(j.net > 0, j.net, NULL)), NULL)
                          AS DECIMAL(19,4)) AS in_value
           FROM JSON_TABLE(IFNULL(p_positions, '[]'), '$[*]' COLUMNS (
                        lp INT PATH '$[0]', idn INT PATH '$[1]',
                        guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[2]',
                        idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                        z_mag INT PATH '$[4]', do_mag INT PATH '$[5]', qty DECIMAL(19,4) PATH '$[6]',
                        net DECIMAL(19,4) PATH '$[7]', has_kor INT PATH '$[8]', kor_value DECIMAL(19,4) PATH '$[9]',
                        price_ng DECIMAL(30,10) PATH '$[11]')) j),
       b AS (
         SELECT a.*, IF(a.z_mag > 0, a.z_mag, IF(a.do_mag > 0 AND a.in_value IS NULL, a.do_mag, 0)) AS mag FROM a),
       c AS (
         SELECT b.*, s.q, s.v,
                CAST(IF(b.mag > 0, IF(s.q > 0 AND s.v > 0, s.v / s.q, b.price_ng), NULL) AS DECIMAL(30,10)) AS price
           FROM b
           LEFT JOIN (SELECT x.idntowr, x.magazyn, MAX(x.q) AS q, MAX(x.v) AS v
                        FROM JSON_TABLE(IFNULL(p_stan, '[]'), '$[*]' COLUMNS (
                        idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]',
                        magazyn INT PATH '$[1]', v_start DECIMAL(19,4) PATH '$[2]', v DECIMAL(19,4) PATH '$[3]',
                        q DECIMAL(19,4) PATH '$[4]')) x
                       GROUP BY x.idntowr, x.magazyn) s
             ON b.mag > 0 AND s.idntowr = b.idntowr AND s.magazyn = b.mag),
       d AS (
         SELECT c.*, CAST(IF(c.mag > 0, IF(c.z_mag > 0 AND c.q > 0 AND c.v > 0 AND c.qty >= c.q, c.v,
                                          ROUND(c.qty * IFNULL(c.price, 0), 2)), 0) AS DECIMAL(19,4)) AS value
           FROM c)
  SELECT JSON_ARRAYAGG(JSON_ARRAY(d.lp, d.idn, d.guid, d.idntowr, d.z_mag, d.do_mag, CAST(d.qty AS CHAR),
                                  CAST(d.value AS CHAR),
                                  CAST(CAST(IF(d.do_mag > 0, IFNULL(d.in_value, d.value), d.value) AS DECIMAL(19,4))
                                       AS CHAR))
                       ORDER BY d.lp, d.idn),
         COUNT(*)
    INTO v_values, v_valued
    FROM d;
  END IF;
  -- What each stock row gains or loses: what its positions' issue sides
  -- take, what their receipt sides bring (their final values), and the
  -- document's part of an earlier valuation given back.
  SELECT JSON_ARRAYAGG(JSON_ARRAY(g.idntowr, g.magazyn, CAST(g.gain AS CHAR)) ORDER BY g.idntowr, g.magazyn)
    INTO v_stock
    FROM (SELECT s.idntowr, s.magazyn,
                 CAST(CAST(s.v - IFNULL(o.taken, 0) AS DECIMAL(19,4)) + IFNULL(i.brought, 0) AS DECIMAL(19,4))
                 - s.v_start AS gain
            FROM JSON_TABLE(IFNULL(p_stan, '[]'), '$[*]' COLUMNS (
                        idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]',
                        magazyn INT PATH '$[1]', v_start DECIMAL(19,4) PATH '$[2]', v DECIMAL(19,4) PATH '$[3]',
                        q DECIMAL(19,4) PATH '$[4]')) s
            LEFT JOIN (SELECT j.idntowr, j.z_mag, SUM(j.value) AS taken
                         FROM JSON_TABLE(v_values, '$[*]' COLUMNS (
                        idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                        z_mag INT PATH '$[4]', value DECIMAL(19,4) PATH '$[7]')) j
                        WHERE j.z_mag > 0 GROUP BY j.idntowr, j.z_mag) o
              ON o.idntowr = s.idntowr AND o.z_mag = s.magazyn
            LEFT JOIN (SELECT j.idntowr, j.do_mag, SUM(j.final) AS brought
                         FROM JSON_TABLE(v_values, '$[*]' COLUMNS (
                        idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                        do_mag INT PATH '$[5]', final DECIMAL(19,4) PATH '$[8]')) j
                        WHERE j.do_mag > 0 GROUP BY j.idntowr, j.do_mag) i
              ON i.idntowr = s.idntowr AND i.do_mag = s.magazyn) g
   WHERE g.gain <> 0;
  SET SESSION group_concat_max_len = v_max_len;
  -- A document valued before gives its earlier rows back (the rows of a
  -- document change only in its own save, which holds its header).
  IF p_earlier THEN
    DELETE FROM @AUTH@.oppo_wycena WHERE GUIDNg = p_guid;
  END IF;
  IF v_valued > 0 THEN
    INSERT INTO @AUTH@.oppo_wycena (GUIDNg, GUID, idntowr, magazyn, ilosc, wartosc)
      SELECT p_guid, x.guid, x.idntowr, x.magazyn, x.ilosc, x.wartosc
        FROM (SELECT j.lp, j.idn, 0 AS side, j.guid, j.idntowr, j.z_mag AS magazyn, -j.qty AS ilosc, -j.value AS wartosc
                FROM JSON_TABLE(v_values, '$[*]' COLUMNS (
                       lp INT PATH '$[0]', idn INT PATH '$[1]',
                       guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[2]',
                       idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                       z_mag INT PATH '$[4]', qty DECIMAL(19,4) PATH '$[6]', value DECIMAL(19,4) PATH '$[7]')) j
               WHERE j.z_mag > 0
              UNION ALL
              SELECT j.lp, j.idn, 1, j.guid, j.idntowr, j.do_mag, j.qty, j.final
                FROM JSON_TABLE(v_values, '$[*]' COLUMNS (
                       lp INT PATH '$[0]', idn INT PATH '$[1]',
                       guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[2]',
                       idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                       do_mag INT PATH '$[5]', qty DECIMAL(19,4) PATH '$[6]', final DECIMAL(19,4) PATH '$[8]')) j
               WHERE j.do_mag > 0) x
       ORDER BY x.lp, x.idn, x.side;
    -- The positions by their keys, in the order of lp.
    UPDATE JSON_TABLE(v_values, '$[*]' COLUMNS (
             guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[2]',
             qty DECIMAL(19,4) PATH '$[6]', final DECIMAL(19,4) PATH '$[8]')) j
      STRAIGHT_JOIN @AUTH@.oppo_core O ON O.GUID = j.guid
       SET O.wartmag = j.final, O.cenamag = IF(j.qty > 0, ROUND(j.final / j.qty, 4), 0);
  END IF;
  -- Positions that move no value (services, drafts) carry none.
  IF p_reset THEN
    UPDATE @AUTH@.oppo_core SET wartmag = 0, cenamag = 0
     WHERE GUIDNg = p_guid AND (usluga <> 0 OR tymczasowa <> 0 OR deleted <> 0) AND (wartmag <> 0 OR cenamag <> 0);
  END IF;
  -- The stock rows' values by the difference, only where it changed, each
  -- row by its key in the order every save takes them.
  IF v_stock IS NOT NULL THEN
    UPDATE JSON_TABLE(v_stock, '$[*]' COLUMNS (
             idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]',
             magazyn INT PATH '$[1]', gain DECIMAL(19,4) PATH '$[2]')) j
      STRAIGHT_JOIN @AUTH@.TowrPo T ON T.IdnTowr = j.idntowr AND T.Magazyn = j.magazyn
       SET T.wartosc = T.wartosc + j.gain;
  END IF;
END
