CREATE OR REPLACE PROCEDURE _zmng_stock_book(IN p_guid VARCHAR(38), IN p_gone INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Books the order p_guid's lines on the stock rows (TowrPo) of their goods
  -- and warehouses, in the caller's transaction: what a line still has
  -- open (its quantity less what it realised, not below zero) counts as
  -- ordered from suppliers (zamowiono) for a supplier order (28, 74) and
  -- for a customer-side order's line that is not an issue, as ordered by
  -- customers (zamowiono_OO) for a customer-side order's (27, 52, 73, 91)
  -- issue line, and as reserved (zarezerwowano) where a customer-side line
  -- reserves. Only the lines of the order's current version count, of a
  -- stored order that is not a draft, with goods (not a service) and a
  -- warehouse. The stock rows move by the difference between what the lines
  -- hold open now and what they booked before (_zmpo_stan, taken at the
  -- realised quantity they have now, or had when they were deleted), so a
  -- second booking with nothing changed moves nothing, and the documents
  -- that realise the lines (which lower the rows by what they realise) are
  -- never counted twice. p_gone 1: the order was deleted, everything it
  -- booked is taken back. The order's row is held first, then the stock
  -- rows in the order of their goods and warehouse, so two saves never wait
  -- for each other crosswise; a missing stock row is added first.
  -- Internal: called by zelto_ng_tools and the orders' triggers (not granted).
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_json LONGTEXT DEFAULT NULL;
  DECLARE v_held INT DEFAULT 0;
  DECLARE v_max_len BIGINT DEFAULT @@session.group_concat_max_len;
  DECLARE v_join_cache INT DEFAULT @@session.join_cache_level;
  IF NOT p_gone THEN
    SELECT MAX(idn) INTO v_idn FROM @AUTH@.zmng WHERE GUID = p_guid;
    SELECT COUNT(*) INTO v_held FROM @AUTH@.zmng WHERE idn = v_idn FOR UPDATE;
  END IF;
  SET SESSION group_concat_max_len = 1024 * 1024 * 64;
  SELECT JSON_ARRAYAGG(JSON_ARRAY(d.towr, d.mag, d.zam, d.oo, d.rez) ORDER BY d.towr, d.mag) INTO v_json
    FROM (SELECT u.towr, u.mag, SUM(u.zam * u.q) AS zam, SUM(u.oo * u.q) AS oo, SUM(u.rez * u.q) AS rez
            FROM (SELECT p.idntowr AS towr, p.idnmagazyn AS mag,
                         (h.rodzaj IN (28, 74) OR p.MagTyp <> 2) AS zam,
                         (h.rodzaj NOT IN (28, 74) AND p.MagTyp = 2) AS oo,
                         (h.rodzaj NOT IN (28, 74) AND p.reserve <> 0) AS rez,
                         GREATEST(p.ilosc - p.zrealizowano, 0) AS q
                    FROM @AUTH@.zmng h JOIN @AUTH@.zmpo p ON p.idnng = h.GUID AND p.wersja = h.wersja
                   WHERE h.idn = v_idn AND h.rodzaj IN (27, 52, 73, 91, 28, 74) AND h.Tymczasowa = 0
                     AND p.usluga = 0 AND p.idntowr <> '' AND p.idnmagazyn > 0
                  UNION ALL
                  SELECT s.IdnTowr, s.Magazyn, s.zam, s.oo, s.rez,
                         -GREATEST(s.ilosc - IF(s.usuniety <> 0, s.zrealizowano_usuniety,
                                                IFNULL((SELECT p.zrealizowano FROM @AUTH@.zmpo p WHERE p.idn = s.idn),
                                                       s.zrealizowano_usuniety)), 0)
                    FROM @AUTH@._zmpo_stan s WHERE s.IdnNG = p_guid) u
           GROUP BY u.towr, u.mag
          HAVING SUM(u.zam * u.q) <> 0 OR SUM(u.oo * u.q) <> 0 OR SUM(u.rez * u.q) <> 0) d;
  IF v_json IS NOT NULL THEN
    -- Every stock row the booking moves is held in one pass in the order of
    -- its goods and warehouse, a missing one added on the way: the insert
    -- takes a row that stands with a write lock (not the shared lock of
    -- INSERT IGNORE, which two saves could never both raise to the write),
    -- and no save holds a later row while it waits for an earlier one.
    SET SESSION join_cache_level = 0;
    INSERT INTO @AUTH@.TowrPo (IdnTowr, Magazyn)
      SELECT j.towr, j.mag FROM JSON_TABLE(v_json, '$[*]' COLUMNS (
             ord FOR ORDINALITY,
             towr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]', mag INT PATH '$[1]')) j
       ORDER BY j.ord
    ON DUPLICATE KEY UPDATE Magazyn = VALUES(Magazyn);
    UPDATE JSON_TABLE(v_json, '$[*]' COLUMNS (
             towr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]', mag INT PATH '$[1]',
             zam DOUBLE PATH '$[2]', oo DOUBLE PATH '$[3]', rez DOUBLE PATH '$[4]')) j
      STRAIGHT_JOIN @AUTH@.TowrPo t ON t.IdnTowr = j.towr AND t.Magazyn = j.mag
       SET t.zamowiono = t.zamowiono + j.zam, t.zamowiono_OO = t.zamowiono_OO + j.oo,
           t.zarezerwowano = t.zarezerwowano + j.rez;
    SET SESSION join_cache_level = v_join_cache;
  END IF;
  SET SESSION group_concat_max_len = v_max_len;
  DELETE FROM @AUTH@._zmpo_stan WHERE IdnNG = p_guid;
  INSERT INTO @AUTH@._zmpo_stan (idn, IdnNG, IdnTowr, Magazyn, zam, oo, rez, ilosc)
    SELECT p.idn, p_guid, p.idntowr, p.idnmagazyn, (h.rodzaj IN (28, 74) OR p.MagTyp <> 2),
           (h.rodzaj NOT IN (28, 74) AND p.MagTyp = 2), (h.rodzaj NOT IN (28, 74) AND p.reserve <> 0), p.ilosc
      FROM @AUTH@.zmng h JOIN @AUTH@.zmpo p ON p.idnng = h.GUID AND p.wersja = h.wersja
     WHERE h.idn = v_idn AND h.rodzaj IN (27, 52, 73, 91, 28, 74) AND h.Tymczasowa = 0
       AND p.usluga = 0 AND p.idntowr <> '' AND p.idnmagazyn > 0;
END
