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
  -- document is valued in a few statements over its positions read at once.
  -- Every other document is valued position by position (_oppo_wycena_loop)
  -- with the same rules; both give the same rows (_oppo_wycena_set).
  -- The tables are read and written through their guarded names, so that a
  -- station's temporary table of the same name never stands in for them;
  -- they are read by plain SELECTs (a snapshot, as the loop's cursors read
  -- them), which lock nothing: the rows a document's save moves it holds
  -- already, and an INSERT ... SELECT or a join of an UPDATE would lock the
  -- gaps beside the rows it reads against other stations' saves. What is
  -- read goes through a JSON text of the values as decimal strings into
  -- the valuation's temporary tables.
BEGIN
  DECLARE v_json LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_twice, v_keys, v_own INT DEFAULT 0;
  IF p_guid IS NULL OR p_guid = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_oppo_wycena: brak dokumentu.';
  END IF;
  -- The JSON texts are aggregates: whatever length the session allows them,
  -- a document's whole list fits.
  SET SESSION group_concat_max_len = 1073741824;
  -- The positions that move value, as the loop walks them, with what each
  -- needs from elsewhere: its goods' purchase or record price, the price of
  -- the position it corrects (for its quantity), and whether that one is of
  -- this document.
  SELECT JSON_ARRAYAGG(JSON_ARRAY(
           P.lp, P.idn, P.GUID, P.IdnTowr, P.zmagazynu, P.domagazynu, CAST(ABS(P.ilosc) AS CHAR),
           CAST(P.wartnet AS CHAR), P.GUIDKorPO <> '',
           (SELECT CAST(MAX(ROUND(ABS(P.ilosc) * K.cenamag, 2)) AS CHAR) FROM @AUTH@.oppo_core K
             WHERE K.GUID = P.GUIDKorPO AND K.cenamag > 0),
           EXISTS (SELECT 1 FROM @AUTH@.oppo_core K WHERE K.GUID = P.GUIDKorPO AND K.GUIDNg = p_guid),
           (SELECT CAST(CAST(MAX(IF(N.cenazkpnet > 0, N.cenazkpnet, N.cenaewid)) AS DECIMAL(30,10)) AS CHAR)
              FROM @AUTH@.TowrNg_ceny N WHERE N.GUID = P.IdnTowr)))
    INTO v_json
    FROM @AUTH@.oppo_core P
   WHERE P.GUIDNg = p_guid AND P.usluga = 0 AND P.tymczasowa = 0 AND P.deleted = 0 AND P.IdnTowr <> ''
     AND (P.zmagazynu > 0 OR P.domagazynu > 0);
  DROP TEMPORARY TABLE IF EXISTS _wycena_poz;
  CREATE TEMPORARY TABLE _wycena_poz (
    lp INT NOT NULL,
    idn INT NOT NULL,
    guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci NOT NULL,
    idntowr VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci NOT NULL,
    z_mag INT NOT NULL,
    do_mag INT NOT NULL,
    qty DECIMAL(19,4) NOT NULL,
    net DECIMAL(19,4) NOT NULL,
    has_kor INT NOT NULL,
    kor_value DECIMAL(19,4) NULL,
    kor_own INT NOT NULL,
    price_ng DECIMAL(30,10) NULL,
    in_value DECIMAL(19,4) NULL,
    mag INT NOT NULL DEFAULT 0,
    q DECIMAL(19,4) NULL,
    v DECIMAL(19,4) NULL,
    price DECIMAL(30,10) NULL,
    value DECIMAL(19,4) NOT NULL DEFAULT 0,
    final DECIMAL(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (lp, idn)
  ) ENGINE=InnoDB;
  IF v_json IS NOT NULL AND JSON_VALID(v_json) THEN
    INSERT INTO _wycena_poz (lp, idn, guid, idntowr, z_mag, do_mag, qty, net, has_kor, kor_value, kor_own, price_ng)
      SELECT j.lp, j.idn, j.guid, j.idntowr, j.z_mag, j.do_mag, j.qty, j.net, j.has_kor, j.kor_value, j.kor_own,
             j.price_ng
        FROM JSON_TABLE(v_json, '$[*]' COLUMNS (
               lp INT PATH '$[0]', idn INT PATH '$[1]', guid VARCHAR(38) PATH '$[2]',
               idntowr VARCHAR(38) PATH '$[3]', z_mag INT PATH '$[4]', do_mag INT PATH '$[5]',
               qty DECIMAL(19,4) PATH '$[6]', net DECIMAL(19,4) PATH '$[7]', has_kor INT PATH '$[8]',
               kor_value DECIMAL(19,4) PATH '$[9]', kor_own INT PATH '$[10]',
               price_ng DECIMAL(30,10) PATH '$[11]')) j;
    -- Positions that depend on each other: a stock row moved twice, a key
    -- given twice, a correction of this document's own position.
    SELECT COUNT(*) - COUNT(DISTINCT guid), IFNULL(SUM(has_kor AND kor_own AND do_mag > 0 AND z_mag = 0), 0)
      INTO v_keys, v_own FROM _wycena_poz;
    SELECT COUNT(*) - COUNT(DISTINCT s.idntowr, s.magazyn) INTO v_twice
      FROM (SELECT idntowr, z_mag AS magazyn FROM _wycena_poz WHERE z_mag > 0
            UNION ALL
            SELECT idntowr, do_mag FROM _wycena_poz WHERE do_mag > 0) s;
  ELSEIF v_json IS NOT NULL THEN
    SET v_keys = 1;
  END IF;
  SET SESSION group_concat_max_len = v_max_len;
  IF v_keys <> 0 OR v_own <> 0 OR v_twice <> 0 THEN
    DROP TEMPORARY TABLE IF EXISTS _wycena_poz;
    CALL _oppo_wycena_loop(p_guid);
  ELSE
    CALL _oppo_wycena_set(p_guid);
  END IF;
END
