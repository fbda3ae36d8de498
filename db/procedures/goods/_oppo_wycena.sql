CREATE OR REPLACE PROCEDURE _oppo_wycena(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Values the stock movements of a saved document (opng GUID p_guid) at
  -- the weighted average price of the stock row they move, in the caller's
  -- transaction, after the stock quantities and the positions are written:
  --   * the document's earlier part in the stock rows' values (oppo_wycena)
  --     is taken back first, so a document saved again is valued anew;
  --   * the positions are walked by lp; only goods (usluga 0) of documents
  --     that are not drafts move value, on the warehouses they move stock
  --     in (zmagazynu out, domagazynu in);
  --   * an issue takes the stock row's average price (value over quantity
  --     before it), or the goods' last purchase price (cenazkpnet, else the
  --     evidence price cenaewid) while the row holds no valued stock; the
  --     issue of all that is left takes all the value, so nothing stays;
  --   * a receipt brings its net value (wartnet, in PLN); the receipt side
  --     of a transfer brings what its issue side took; a correction that
  --     brings goods back returns them at the corrected position's price; a
  --     receipt without a value at the row's average price;
  --   * the positions get cenamag (value over quantity, 4 decimals) and
  --     wartmag (2 decimals); the stock rows' wartosc changes by the
  --     difference only, so other stations' changes meanwhile stay.
  -- The stock before the document is the stock row's quantity less what
  -- the document's positions moved in it.
  -- Where no position's valuation depends on another's (every stock row
  -- moved by one position's one side at most, no position correcting one of
  -- the same document, no position key twice), every position is valued
  -- from the stock before the document, whatever the order: the whole
  -- document is valued in a few statements over its positions read at once
  -- (_oppo_wycena_set). Where stock rows are moved by several positions but
  -- no row entered by a transfer's receipt side is moved by another kind of
  -- side, each row's positions are walked in the order of lp by one
  -- recursive statement (_oppo_wycena_chain) and the values written as the
  -- first road writes them. Every other document is valued position by
  -- position (_oppo_wycena_loop) with the same rules; all three give the
  -- same rows.
  -- The tables are read and written through their guarded names, so that a
  -- station's temporary table of the same name never stands in for them;
  -- they are read by plain SELECTs (a snapshot, as the loop's cursors read
  -- them), which lock nothing: the rows a document's save moves it holds
  -- already, and an INSERT ... SELECT or a join of an UPDATE would lock the
  -- gaps beside the rows it reads against other stations' saves. The
  -- positions are read once, and the stock rows they move once, each into
  -- a JSON text of the values as decimal strings that the whole document's
  -- road takes over (no temporary table: making and dropping one costs a
  -- save more than valuing its positions), with what tells whether the
  -- positions depend on each other.
BEGIN
  DECLARE v_json, v_stan LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_values LONGTEXT CHARACTER SET utf8mb4 DEFAULT NULL;
  DECLARE v_twice, v_keys, v_own, v_reset, v_earlier, v_mixed INT DEFAULT 0;
  IF p_guid IS NULL OR p_guid = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_oppo_wycena: brak dokumentu.';
  END IF;
  -- The JSON texts are aggregates: whatever length the session allows them,
  -- a document's whole list fits.
  SET SESSION group_concat_max_len = 1073741824;
  -- Every position of the document; those that move value, as the loop
  -- walks them, with what each needs from elsewhere: its goods' purchase or
  -- record price, the price of the position it corrects (for its
  -- quantity), and whether that one is of this document. Beside them: a
  -- key given twice, a correction of this document's own position, and
  -- whether a position that moves no value carries one, or will once the
  -- valued positions of its key are written.
  SELECT CONCAT('[', IFNULL(GROUP_CONCAT(IF(x.valued, JSON_ARRAY(
                  x.lp, x.idn, x.GUID, x.IdnTowr, x.zmagazynu, x.domagazynu, CAST(x.qty AS CHAR),
                  CAST(x.wartnet AS CHAR), x.has_kor, x.kor_value, x.kor_own, x.price_ng), NULL)), ''), ']'),
         IFNULL(SUM(x.valued), 0) - COUNT(DISTINCT IF(x.valued, x.GUID, NULL)),
         IFNULL(SUM(x.valued AND x.has_kor AND x.kor_own AND x.domagazynu > 0 AND x.zmagazynu = 0), 0),
         IFNULL(MAX(NOT x.valued AND (x.wartmag <> 0 OR x.cenamag <> 0)), 0)
         OR COUNT(DISTINCT x.GUID) < COUNT(DISTINCT IF(x.valued, x.GUID, NULL))
                                     + COUNT(DISTINCT IF(x.valued, NULL, x.GUID))
    INTO v_json, v_keys, v_own, v_reset
    FROM (SELECT P.lp, P.idn, P.GUID, P.IdnTowr, P.zmagazynu, P.domagazynu, ABS(P.ilosc) AS qty, P.wartnet,
                 P.wartmag, P.cenamag, P.GUIDKorPO <> '' AS has_kor,
                 P.usluga = 0 AND P.tymczasowa = 0 AND P.deleted = 0 AND P.IdnTowr <> ''
                 AND (P.zmagazynu > 0 OR P.domagazynu > 0) AS valued,
                 CAST(MAX(IF(K.cenamag > 0, ROUND(ABS(P.ilosc) * K.cenamag, 2), NULL)) AS CHAR) AS kor_value,
                 IFNULL(MAX(K.GUIDNg = p_guid), 0) AS kor_own,
                 (SELECT CAST(CAST(MAX(IF(N.cenazkpnet > 0, N.cenazkpnet, N.cenaewid)) AS DECIMAL(30,10)) AS CHAR)
                    FROM @AUTH@.TowrNg_ceny N WHERE N.GUID = P.IdnTowr) AS price_ng
            FROM @AUTH@.oppo_core P
            LEFT JOIN @AUTH@.oppo_core K ON P.GUIDKorPO <> '' AND K.GUID = P.GUIDKorPO
           WHERE P.GUIDNg = p_guid
           GROUP BY P.idn) x;
  IF v_keys = 0 AND v_own = 0 AND JSON_VALID(v_json) THEN
    -- Every stock row the document moves now or moved when it was valued,
    -- with its value and quantity and the document's own part in them (as
    -- the loop reads them), whether a stock row is moved twice, and whether
    -- the document was valued before.
    SELECT JSON_ARRAYAGG(JSON_ARRAY(
             g.idntowr, g.magazyn, CAST(CAST(IFNULL(T.wartosc, 0) AS DECIMAL(19,4)) AS CHAR),
             CAST(CAST(IFNULL(T.wartosc, 0) - g.own AS DECIMAL(19,4)) AS CHAR),
             CAST(CAST(IFNULL(T.ilosc, 0) - g.moved AS DECIMAL(19,4)) AS CHAR))),
           IFNULL(SUM(g.sides) - SUM(g.sides > 0), 0), IFNULL(SUM(g.earlier), 0) > 0,
           IFNULL(SUM(g.transfers_in > 0 AND g.sides > g.transfers_in), 0)
      INTO v_stan, v_twice, v_earlier, v_mixed
      FROM (SELECT u.idntowr, u.magazyn, SUM(u.side) AS sides, SUM(1 - u.side) AS earlier, SUM(u.own) AS own,
                   SUM(u.moved) AS moved, SUM(u.transfer_in) AS transfers_in
              FROM (SELECT j.idntowr, j.z_mag AS magazyn, 1 AS side, 0 AS own, -j.qty AS moved, 0 AS transfer_in
                      FROM JSON_TABLE(v_json, '$[*]' COLUMNS (
                          idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                          z_mag INT PATH '$[4]', do_mag INT PATH '$[5]', qty DECIMAL(19,4) PATH '$[6]')) j
                     WHERE j.z_mag > 0
                    UNION ALL
                    SELECT j.idntowr, j.do_mag, 1, 0, j.qty, j.z_mag > 0
                      FROM JSON_TABLE(v_json, '$[*]' COLUMNS (
                          idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                          z_mag INT PATH '$[4]', do_mag INT PATH '$[5]', qty DECIMAL(19,4) PATH '$[6]')) j
                     WHERE j.do_mag > 0
                    UNION ALL
                    SELECT W.idntowr, W.magazyn, 0, W.wartosc, 0, 0
                      FROM @AUTH@.oppo_wycena W WHERE W.GUIDNg = p_guid) u
             GROUP BY u.idntowr, u.magazyn) g
      LEFT JOIN @AUTH@.TowrPo T ON T.IdnTowr = g.idntowr AND T.Magazyn = g.magazyn;
  ELSE
    SET v_keys = 1;
  END IF;
  SET SESSION group_concat_max_len = v_max_len;
  -- Stock rows moved by several positions are walked in the order of lp
  -- where each position's value depends on its own row's walk only.
  IF v_keys = 0 AND v_own = 0 AND v_twice <> 0 AND v_mixed = 0 THEN
    CALL _oppo_wycena_chain(v_json, v_stan, v_values);
  END IF;
  IF v_keys <> 0 OR v_own <> 0 OR (v_twice <> 0 AND v_values IS NULL) THEN
    CALL _oppo_wycena_loop(p_guid);
  ELSE
    CALL _oppo_wycena_set(p_guid, v_json, v_stan, v_reset, v_earlier, v_values);
  END IF;
END
