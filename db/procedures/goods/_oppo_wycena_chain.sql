CREATE OR REPLACE PROCEDURE _oppo_wycena_chain(IN p_positions LONGTEXT CHARACTER SET utf8mb4,
                                               IN p_stan LONGTEXT CHARACTER SET utf8mb4,
                                               OUT p_values LONGTEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The values of _oppo_wycena for a document whose stock rows are moved by
  -- several positions, over the positions and the stock rows its caller
  -- read (p_positions and p_stan, the JSON texts _oppo_wycena_set takes),
  -- answered in the form of the values _oppo_wycena_set writes (p_values;
  -- NULL when the walk did not reach every position).
  -- Each position moves one stock row that its value depends on: the one
  -- its issue side leaves, else the one its receipt enters. The positions
  -- of each such row are walked in the order of lp, each valued from what
  -- the earlier ones left in the row, exactly as the position-by-position
  -- road values them: a recursive statement takes the next position of
  -- every row at once, so the document is walked in as many steps as the
  -- most positions one row has, not one step a position.
  -- The caller sends here only documents where no position's value depends
  -- on another row's walk: a stock row entered by a transfer's receipt side
  -- (whose value is what its issue side took) is moved by no other kind of
  -- side, no position corrects one of the same document, no key is twice.
  -- Internal: called by _oppo_wycena only (not granted: it trusts what its
  -- caller read).
BEGIN
  DECLARE v_steps, v_walked INT DEFAULT 0;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_max_iter BIGINT UNSIGNED DEFAULT @@session.max_recursive_iterations;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_max_len, SESSION max_recursive_iterations = v_max_iter;
    DROP TEMPORARY TABLE IF EXISTS _wycena_kroki;
    RESIGNAL;
  END;
  SET p_values = NULL;
  DROP TEMPORARY TABLE IF EXISTS _wycena_kroki;
  -- Each position as a step of the stock row it depends on, numbered from 1
  -- in the order of lp within its row.
  CREATE TEMPORARY TABLE _wycena_kroki (
    idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci NOT NULL,
    magazyn INT NOT NULL,
    krok INT NOT NULL,
    lp INT NULL,
    idn INT NULL,
    guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci NULL,
    z_mag INT NOT NULL,
    do_mag INT NOT NULL,
    qty DECIMAL(19,4) NOT NULL,
    in_value DECIMAL(19,4) NULL,
    price_ng DECIMAL(30,10) NULL,
    PRIMARY KEY (idntowr, magazyn, krok)
  ) ENGINE=InnoDB;
  INSERT INTO _wycena_kroki (idntowr, magazyn, krok, lp, idn, guid, z_mag, do_mag, qty, in_value, price_ng)
    SELECT j.idntowr, IF(j.z_mag > 0, j.z_mag, j.do_mag),
           ROW_NUMBER() OVER (PARTITION BY j.idntowr, IF(j.z_mag > 0, j.z_mag, j.do_mag) ORDER BY j.lp, j.idn),
           j.lp, j.idn, j.guid, j.z_mag, j.do_mag, j.qty,
           -- A receipt's own value: a correction's is its corrected
           -- position's price, a purchase's its net.
           CAST(IF(j.do_mag > 0 AND j.z_mag = 0, IF(j.has_kor, j.kor_value, IF(j.net > 0, j.net, NULL)), NULL)
                AS DECIMAL(19,4)),
           j.price_ng
      FROM JSON_TABLE(IFNULL(p_positions, '[]'), '$[*]' COLUMNS (
                   lp INT PATH '$[0]', idn INT PATH '$[1]',
                   guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[2]',
                   idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[3]',
                   z_mag INT PATH '$[4]', do_mag INT PATH '$[5]', qty DECIMAL(19,4) PATH '$[6]',
                   net DECIMAL(19,4) PATH '$[7]', has_kor INT PATH '$[8]', kor_value DECIMAL(19,4) PATH '$[9]',
                   price_ng DECIMAL(30,10) PATH '$[11]')) j
     WHERE j.z_mag > 0 OR j.do_mag > 0;
  SET v_steps = ROW_COUNT();
  SET SESSION group_concat_max_len = 1073741824, SESSION max_recursive_iterations = 4294967295;
  -- The walk: each row starts from the stock and value before the document
  -- (the columns the start leaves empty come from paths it does not hold,
  -- so that they have the steps' types); a step takes the row's average
  -- (value over quantity before it), or the goods' purchase or record price
  -- while the row holds no valued stock, the issue of all that is left all
  -- the value; a receipt with a value of its own brings that. Every value
  -- is cast to the type the position-by-position road keeps it in before
  -- the next one is made from it.
  WITH RECURSIVE w AS (
         SELECT s.idntowr, s.magazyn, CAST(0 AS SIGNED) AS krok, s.q, s.v, s.lp, s.idn, s.guid, s.z_mag, s.do_mag,
                s.qty, s.value, s.final
           FROM JSON_TABLE(IFNULL(p_stan, '[]'), '$[*]' COLUMNS (
                        idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[0]',
                        magazyn INT PATH '$[1]', v DECIMAL(19,4) PATH '$[3]', q DECIMAL(19,4) PATH '$[4]',
                        lp INT PATH '$[5]', idn INT PATH '$[5]',
                        guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$[5]',
                        z_mag INT PATH '$[5]', do_mag INT PATH '$[5]', qty DECIMAL(19,4) PATH '$[5]',
                        value DECIMAL(19,4) PATH '$[5]', final DECIMAL(19,4) PATH '$[5]')) s
         UNION ALL
         SELECT x.idntowr, x.magazyn, x.krok,
                x.q + IF(x.z_mag > 0, -x.qty, x.qty),
                x.v + IF(x.z_mag > 0, -x.value, IFNULL(x.in_value, x.value)),
                x.lp, x.idn, x.guid, x.z_mag, x.do_mag, x.qty, x.value,
                IF(x.do_mag > 0, IFNULL(x.in_value, x.value), x.value)
           FROM (SELECT w.idntowr, w.magazyn, E.krok, w.q, w.v, E.lp, E.idn, E.guid, E.z_mag, E.do_mag, E.qty,
                        E.in_value,
                        CAST(IF(E.z_mag > 0 OR E.in_value IS NULL,
                                IF(E.z_mag > 0 AND w.q > 0 AND w.v > 0 AND E.qty >= w.q, w.v,
                                   ROUND(E.qty * IFNULL(CAST(IF(w.q > 0 AND w.v > 0, w.v / w.q, E.price_ng)
                                                             AS DECIMAL(30,10)), 0), 2)),
                                0) AS DECIMAL(19,4)) AS value
                   FROM w
                   JOIN _wycena_kroki E ON E.idntowr = w.idntowr AND E.magazyn = w.magazyn AND E.krok = w.krok + 1) x)
  SELECT JSON_ARRAYAGG(JSON_ARRAY(w.lp, w.idn, w.guid, w.idntowr, w.z_mag, w.do_mag, CAST(w.qty AS CHAR),
                                  CAST(w.value AS CHAR), CAST(w.final AS CHAR)) ORDER BY w.lp, w.idn),
         COUNT(*)
    INTO p_values, v_walked
    FROM w
   WHERE w.krok > 0;
  SET SESSION group_concat_max_len = v_max_len, SESSION max_recursive_iterations = v_max_iter;
  DROP TEMPORARY TABLE IF EXISTS _wycena_kroki;
  IF v_walked <> v_steps THEN
    SET p_values = NULL;
  END IF;
END
