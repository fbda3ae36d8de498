CREATE OR REPLACE PROCEDURE _oppo_wycena_set(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The valuation of _oppo_wycena for a document whose positions do not
  -- depend on each other, over the positions it read into _wycena_poz:
  -- each position is valued from the stock before the document in one
  -- statement for all, its rows of oppo_wycena are written in the order
  -- the loop writes them (by lp, the issue side before the receipt side),
  -- the positions and the stock rows by their keys in one statement each.
  -- The results equal _oppo_wycena_loop's for such a document, decimal
  -- for decimal: each value is kept in a column of the type the loop keeps
  -- it in.
  -- Internal: called by _oppo_wycena only (not granted: it trusts the
  -- positions its caller read).
BEGIN
  DECLARE v_json LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  SET SESSION group_concat_max_len = 1073741824;
  -- Every stock row the document moves now or moved when it was valued,
  -- with its value and quantity and the document's own part in them (as
  -- the loop reads them).
  SELECT JSON_ARRAYAGG(JSON_ARRAY(
           m.idntowr, m.magazyn, CAST(CAST(IFNULL(T.wartosc, 0) AS DECIMAL(19,4)) AS CHAR),
           CAST(CAST(IFNULL(T.wartosc, 0)
                     - IFNULL((SELECT SUM(W.wartosc) FROM @AUTH@.oppo_wycena W
                                WHERE W.GUIDNg = p_guid AND W.idntowr = m.idntowr AND W.magazyn = m.magazyn), 0)
                     AS DECIMAL(19,4)) AS CHAR),
           CAST(CAST(IFNULL(T.ilosc, 0)
                     - IFNULL((SELECT SUM(IF(P.domagazynu = m.magazyn, ABS(P.ilosc), 0)
                                          - IF(P.zmagazynu = m.magazyn, ABS(P.ilosc), 0))
                                 FROM @AUTH@.oppo_core P
                                WHERE P.GUIDNg = p_guid AND P.IdnTowr = m.idntowr AND P.usluga = 0
                                  AND P.tymczasowa = 0 AND P.deleted = 0), 0)
                     AS DECIMAL(19,4)) AS CHAR)))
    INTO v_json
    FROM (SELECT P.IdnTowr AS idntowr, P.zmagazynu AS magazyn FROM @AUTH@.oppo_core P
           WHERE P.GUIDNg = p_guid AND P.zmagazynu > 0 AND P.IdnTowr <> ''
          UNION
          SELECT P.IdnTowr, P.domagazynu FROM @AUTH@.oppo_core P
           WHERE P.GUIDNg = p_guid AND P.domagazynu > 0 AND P.IdnTowr <> ''
          UNION
          SELECT W.idntowr, W.magazyn FROM @AUTH@.oppo_wycena W WHERE W.GUIDNg = p_guid) m
    LEFT JOIN @AUTH@.TowrPo T ON T.IdnTowr = m.idntowr AND T.Magazyn = m.magazyn;
  SET SESSION group_concat_max_len = v_max_len;
  IF v_json IS NOT NULL AND NOT JSON_VALID(v_json) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_oppo_wycena: nie odczytano stanów magazynowych dokumentu.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _wycena_stan;
  CREATE TEMPORARY TABLE _wycena_stan (
    idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci NOT NULL,
    magazyn INT NOT NULL,
    q DECIMAL(19,4) NOT NULL DEFAULT 0,
    v DECIMAL(19,4) NOT NULL DEFAULT 0,
    v_start DECIMAL(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (idntowr, magazyn)
  ) ENGINE=InnoDB;
  IF v_json IS NOT NULL THEN
    INSERT INTO _wycena_stan (idntowr, magazyn, q, v, v_start)
      SELECT j.idntowr, j.magazyn, j.q, j.v, j.v_start
        FROM JSON_TABLE(v_json, '$[*]' COLUMNS (
               idntowr VARCHAR(38) PATH '$[0]', magazyn INT PATH '$[1]', v_start DECIMAL(19,4) PATH '$[2]',
               v DECIMAL(19,4) PATH '$[3]', q DECIMAL(19,4) PATH '$[4]')) j;
  END IF;
  DELETE FROM @AUTH@.oppo_wycena WHERE GUIDNg = p_guid;

  -- A receipt's own value: a correction's is its corrected position's
  -- price, a purchase's its net (a transfer's is what its issue takes).
  UPDATE _wycena_poz
     SET in_value = IF(do_mag > 0 AND z_mag = 0, IF(has_kor, kor_value, IF(net > 0, net, NULL)), NULL);
  -- Else the average of the warehouse it leaves (or enters, for a receipt
  -- without a value of its own) before the document.
  UPDATE _wycena_poz SET mag = IF(z_mag > 0, z_mag, IF(do_mag > 0 AND in_value IS NULL, do_mag, 0));
  UPDATE _wycena_poz p LEFT JOIN _wycena_stan s ON s.idntowr = p.idntowr AND s.magazyn = p.mag
     SET p.q = s.q, p.v = s.v
   WHERE p.mag > 0;
  UPDATE _wycena_poz SET price = IF(q > 0 AND v > 0, v / q, price_ng) WHERE mag > 0;
  UPDATE _wycena_poz
     SET value = IF(z_mag > 0 AND q > 0 AND v > 0 AND qty >= q, v, ROUND(qty * IFNULL(price, 0), 2))
   WHERE mag > 0;
  UPDATE _wycena_poz SET final = IF(do_mag > 0, IFNULL(in_value, value), value);

  INSERT INTO @AUTH@.oppo_wycena (GUIDNg, GUID, idntowr, magazyn, ilosc, wartosc)
    SELECT p_guid, x.guid, x.idntowr, x.magazyn, x.ilosc, x.wartosc
      FROM (SELECT lp, idn, 0 AS side, guid, idntowr, z_mag AS magazyn, -qty AS ilosc, -value AS wartosc
              FROM _wycena_poz WHERE z_mag > 0
            UNION ALL
            SELECT lp, idn, 1, guid, idntowr, do_mag, qty, final FROM _wycena_poz WHERE do_mag > 0) x
     ORDER BY x.lp, x.idn, x.side;
  -- Each stock row is moved by one side of one position.
  UPDATE _wycena_stan s JOIN _wycena_poz p ON p.idntowr = s.idntowr AND p.z_mag = s.magazyn
     SET s.q = s.q - p.qty, s.v = s.v - p.value;
  UPDATE _wycena_stan s JOIN _wycena_poz p ON p.idntowr = s.idntowr AND p.do_mag = s.magazyn
     SET s.q = s.q + p.qty, s.v = s.v + p.final;

  -- The positions by their keys, in the order of lp.
  UPDATE _wycena_poz p STRAIGHT_JOIN @AUTH@.oppo_core O ON O.GUID = p.guid
     SET O.wartmag = p.final, O.cenamag = IF(p.qty > 0, ROUND(p.final / p.qty, 4), 0);
  -- Positions that move no value (services, drafts) carry none.
  UPDATE @AUTH@.oppo_core SET wartmag = 0, cenamag = 0
   WHERE GUIDNg = p_guid AND (usluga <> 0 OR tymczasowa <> 0 OR deleted <> 0) AND (wartmag <> 0 OR cenamag <> 0);
  -- The stock rows' values by the difference, only where it changed, each
  -- row by its key in the order every save takes them.
  UPDATE _wycena_stan s STRAIGHT_JOIN @AUTH@.TowrPo T ON T.IdnTowr = s.idntowr AND T.Magazyn = s.magazyn
     SET T.wartosc = T.wartosc + (s.v - s.v_start)
   WHERE s.v <> s.v_start;
  DROP TEMPORARY TABLE IF EXISTS _wycena_poz;
  DROP TEMPORARY TABLE IF EXISTS _wycena_stan;
END
