CREATE OR REPLACE PROCEDURE _ng_e_apply_try(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Writes this session's copy into opng and oppo in one transaction, with
  -- the stock and numbers of the classic save (once: _ng_e_apply makes it
  -- again when the server rolled it back as a deadlock's victim):
  --   before it (the copy is this session's alone): the positions and the
  --     VAT table and totals summed again, and what the save reads of the
  --     kind, the warehouses and the settings;
  --   in it, each row taken in one order by every station (the copy's row,
  --     the document's, the order lines realised by its changed positions,
  --     the stock rows by goods and warehouse with the lines' ordered and
  --     reserved quantities (each row the document moves, now or before,
  --     even by nothing, so the valuation after takes no row out of this
  --     order), the orders' headers with their counts of lines,
  --     the series' rows last), under READ COMMITTED, so that no read takes a lock and
  --     no gap between other stations' rows is held: the stock rows moved by
  --     what the copy changes against the saved document (by the kinds'
  --     stock direction, drafts and services moving nothing; a row that
  --     would fall below zero refuses the save unless "Akceptuj niedobor"
  --     is on), the header written (a new document gets its idn), the
  --     positions the copy no longer holds deleted, the others updated, the
  --     new ones added, all with the header's key, dates, counterparty and
  --     warehouses, their stock movements valued (_oppo_wycena) and the
  --     header's warehouse value summed from them, and at the end the
  --     numbers the document has none of: its own by its kind, the
  --     internal one where the kind draws it on saving, and the warehouse
  --     document's by the kind's warehouse kind
  --     (_numdok_copy_number: for a kind the session's user may issue in an
  --     open period, counted per year of the document's date, a number
  --     another transaction holds or another document carries passed over;
  --     a rolled-back save gives its numbers back).
  -- Positions of warehouse documents the invoice took over (idnoper another
  -- document's GUID) moved their stock with their own document: they move
  -- none here.
  -- Any error, or the connection's end, rolls all of it back; the copy keeps
  -- its contents until the commit, after which it is the copy of the saved
  -- document.
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_rodzaj, v_grupa, v_kier, v_rodzaj_mag, v_zmag, v_domag, v_mag, v_fvrudowz INT DEFAULT 0;
  DECLARE v_prec, v_accept, v_owner, v_i, v_kind, v_k, v_series, v_counter, v_tries, v_written INT DEFAULT 0;
  DECLARE v_shared TINYINT DEFAULT 0;
  DECLARE v_kgrupa, v_number_mag, v_internal_auto, v_draft_unnumbered INT DEFAULT 0;
  DECLARE v_table VARCHAR(20);
  DECLARE v_timeout BIGINT DEFAULT @@session.innodb_lock_wait_timeout;
  DECLARE v_date DATE;
  DECLARE v_field VARCHAR(20);
  DECLARE v_number, v_have_number VARCHAR(50);
  DECLARE v_copy_mag, v_copy_kas, v_copy_fin, v_copy_wewn VARCHAR(50) DEFAULT NULL;
  DECLARE v_mask VARCHAR(100);
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_real DOUBLE;
  DECLARE v_line, v_permanent, v_close INT DEFAULT 0;
  DECLARE v_order VARCHAR(38);
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_lines TINYINT DEFAULT 1;
  DECLARE v_wartmag DECIMAL(19,4);
  -- The order lines the changed positions realise (_ng_e_apply_lines, made
  -- in the transaction below): each line's change, in the order of its key.
  DECLARE c_lines CURSOR FOR
    SELECT line, ROUND(SUM(IF(MagTyp = 2, -1, 1) * IF(ABS(q) > ABS(line_ilosc), SIGN(q) * ABS(line_ilosc), q)), v_prec),
           MAX(permanentne = 1)
      FROM _ng_e_apply_lines
     WHERE rodzaj <> 91 OR mag = idnmagazyn
     GROUP BY line
     ORDER BY line;
  -- The orders of the lines the document's positions realise, before and
  -- after the change, whose counts of lines are taken again.
  DECLARE c_orders CURSOR FOR
    SELECT DISTINCT l.idnng FROM @AUTH@.zmpo l
     WHERE l.idnng <> '' AND l.idn IN (
             SELECT MIN(z.idn) FROM @AUTH@.zmpo z JOIN (
               SELECT GUIDzm FROM @AUTH@.oppo_e_core WHERE IdnOper_e = p_guid AND GUIDzm <> ''
               UNION SELECT GUIDzm FROM @AUTH@.oppo_core WHERE GUIDNg = p_guid AND GUIDzm <> '') p ON z.GUID = p.GUIDzm
              GROUP BY z.GUID)
     ORDER BY l.idnng;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  CALL _ng_e_no_transaction();
  -- The copy is this session's alone: it is made ready outside the
  -- transaction, each statement holding only the copy's own rows.
  CALL _po_e_recalc(p_guid, '');
  CALL _ng_e_totals(p_guid, 1);
  UPDATE @AUTH@.opng_e_core SET ExtFlags = REPLACE(IFNULL(ExtFlags, ''), '<GUI><USE_VALIDATOR>', '') WHERE GUID = p_guid;
  -- What the save reads of the kind and the warehouses, in one read: also
  -- whether the internal number is drawn on saving (a kind that says so, of
  -- the sales, purchases, warehouse, costs and contracts groups) and whether
  -- a draft warehouse receipt goes without numbers
  -- ("NieNadawajNumerowDlaTymczas").
  SELECT h.rodzaj, IFNULL(d.grupa, 0), IFNULL(k.kierunek_mag, 4), IFNULL(k.rodzaj_mag, -1), h.zmagazynu, h.domagazynu,
         h.FVRUdoWZ, IFNULL(h.datawystaw, DATE(_sys_now())),
         IFNULL(d.numwewn_automat = 1 AND MOD(MOD(d.grupa, 128) + 128, 128) IN (0, 1, 2, 4, 16), 0),
         IFNULL(h.rodzaj = 12 AND h.tymczasowa > 0, 0) AND _ceny_reg('NieNadawajNumerowDlaTymczas', '', 'B', 0) <> 0
    INTO v_rodzaj, v_grupa, v_kier, v_rodzaj_mag, v_zmag, v_domag, v_fvrudowz, v_date, v_internal_auto,
         v_draft_unnumbered
    FROM @AUTH@.opng_e_core h LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
    LEFT JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj
   WHERE h.GUID = p_guid;
  -- The document's warehouse: the receiving one for a receipt kind (a
  -- correction stored before its warehouses were crossed names only the
  -- other one, which numbers it then).
  SET v_mag = IF(v_kier = 0, IF(v_domag <> 0, v_domag, v_zmag), v_zmag);
  -- Quantities in their fixed point of four decimals, as the positions and
  -- movement rows keep them ("IloscPrecision" only says how many are shown):
  -- stock rounded to the shown places drifted from the positions by every
  -- sale of 2.125 or 0.333.
  SET v_prec = 4;
  SET v_accept = _ceny_reg('Akceptuj niedobor', 'OPNGINFOPATH', 'B', 0);
  SET v_close = _ceny_reg('Zmiana_statusu_zm_po_zrealizowaniu_pozycji', 'OPNGINFOPATH', 'B', 0);
  SET v_field = CASE v_grupa WHEN 2 THEN 'nrdokmag' WHEN 6 THEN 'nrdokkas' ELSE 'nrdokfin' END;

  -- The handler rolls back this procedure's own transaction only.
  BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION innodb_lock_wait_timeout = v_timeout;
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  -- The copy's own row first: a second apply of the same copy waits here.
  SELECT session_idn INTO v_owner FROM @AUTH@._ng_e_copies WHERE GUID = p_guid FOR UPDATE;
  SELECT idn INTO v_idn FROM @AUTH@.opng_core WHERE GUID = p_guid LIMIT 1 FOR UPDATE;

  -- Each side of every changed position that realises an order line, with
  -- its line (the lowest zmpo.idn of the position's GUIDzm): what the copy
  -- holds against what the saved document held, by the kinds' stock
  -- direction. Made here, after the document's row is held, and read by
  -- the order lines' and the stock rows' steps; any table of its name the
  -- session had is dropped first. A transactional table: a save that wrote
  -- into a table the server cannot roll back would never be the one a
  -- deadlock rolls back, however little it had done.
  -- Most documents realise no order line: where no position of the copy
  -- or of the saved document names one, the table is made empty by its
  -- columns alone (the statement that fills it opens a dozen views), and
  -- the orders' counts are not taken.
  SELECT EXISTS (SELECT 1 FROM @AUTH@.oppo_e_core WHERE IdnOper_e = p_guid AND GUIDzm <> '')
         OR EXISTS (SELECT 1 FROM @AUTH@.oppo_core WHERE GUIDNg = p_guid AND GUIDzm <> '')
    INTO v_lines;
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_lines;
  IF NOT v_lines THEN
    CREATE TEMPORARY TABLE _ng_e_apply_lines (towr VARCHAR(38), mag INT, usl TINYINT, q DECIMAL(19,4), line INT,
                                              rodzaj INT, MagTyp INT, permanentne INT, line_ilosc DECIMAL(19,4),
                                              idnmagazyn INT, reserve INT) ENGINE=InnoDB;
  ELSE
  CREATE TEMPORARY TABLE _ng_e_apply_lines ENGINE=InnoDB AS
    SELECT s.towr, s.mag, s.usl, s.q, l.idn AS line, l.rodzaj, l.MagTyp, l.permanentne, l.ilosc AS line_ilosc,
           l.idnmagazyn, l.reserve
      FROM (
      SELECT e.IdnTowr AS towr, IF(e.usluga <> 0, 0, IF(e.zmagazynu = 0, h.zmagazynu, e.zmagazynu)) AS mag,
             e.usluga AS usl, -ABS(e.ilosc) AS q, e.GUIDzm AS zm
        FROM @AUTH@.oppo_e_core e JOIN @AUTH@.opng_e_core h ON h.GUID = e.IdnOper_e
        JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj
       WHERE e.IdnOper_e = p_guid AND e.idnoper IN (p_guid, '') AND h.tymczasowa = 0 AND e.GUIDzm <> '' AND k.kierunek_mag IN (1, 2)
         AND _ng_e_pos_moved(p_guid, e.GUID, v_prec)
      UNION ALL
      SELECT e.IdnTowr, IF(e.usluga <> 0, 0, IF(e.domagazynu = 0, h.domagazynu, e.domagazynu)), e.usluga,
             ABS(e.ilosc), e.GUIDzm
        FROM @AUTH@.oppo_e_core e JOIN @AUTH@.opng_e_core h ON h.GUID = e.IdnOper_e
        JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj
       WHERE e.IdnOper_e = p_guid AND e.idnoper IN (p_guid, '') AND h.tymczasowa = 0 AND e.GUIDzm <> '' AND k.kierunek_mag IN (0, 1)
         AND _ng_e_pos_moved(p_guid, e.GUID, v_prec)
      UNION ALL
      SELECT o.IdnTowr, IF(o.usluga <> 0, 0, o.zmagazynu), o.usluga, ABS(o.ilosc), o.GUIDzm
        FROM @AUTH@.oppo_core o JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = o.rodzaj
       WHERE o.GUIDNg = p_guid AND o.tymczasowa = 0 AND o.deleted = 0 AND o.GUIDzm <> '' AND k.kierunek_mag IN (1, 2)
         AND _ng_e_pos_moved(p_guid, o.GUID, v_prec)
      UNION ALL
      SELECT o.IdnTowr, IF(o.usluga <> 0, 0, o.domagazynu), o.usluga, -ABS(o.ilosc), o.GUIDzm
        FROM @AUTH@.oppo_core o JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = o.rodzaj
       WHERE o.GUIDNg = p_guid AND o.tymczasowa = 0 AND o.deleted = 0 AND o.GUIDzm <> '' AND k.kierunek_mag IN (0, 1)
         AND _ng_e_pos_moved(p_guid, o.GUID, v_prec)) s
      JOIN @AUTH@.zmpo l ON l.idn = (SELECT MIN(z.idn) FROM @AUTH@.zmpo z WHERE z.GUID = s.zm);
  END IF;

  -- The order lines the changed positions realise, by their keys: each
  -- side of a position moves its line by its quantity held within the
  -- line's (the other way for an order of goods to be issued to a
  -- customer); a permanent line stays unrealised.
  SET v_done = 0;
  OPEN c_lines;
  order_lines: LOOP
    FETCH c_lines INTO v_line, v_real, v_permanent;
    IF v_done THEN
      LEAVE order_lines;
    END IF;
    IF v_real <> 0 OR v_permanent <> 0 THEN
      UPDATE @AUTH@.zmpo SET zrealizowano = IF(permanentne = 1, 0, zrealizowano + v_real) WHERE idn = v_line;
    END IF;
  END LOOP;
  CLOSE c_lines;

  -- The stock rows, by goods and warehouse, with the order counters.
  CALL _ng_e_apply_stock(p_guid, v_prec, v_accept);

  -- The orders' counts of lines and of realised lines, and an order whose
  -- lines are all realised closed where "Zmiana_statusu_zm_po_zrealizowaniu_
  -- pozycji" says so.
  IF v_lines THEN
    SET v_done = 0;
    OPEN c_orders;
    order_heads: LOOP
      FETCH c_orders INTO v_order;
      IF v_done THEN
        LEAVE order_heads;
      END IF;
      CALL _zm_order_recount(v_order, v_close);
    END LOOP;
    CLOSE c_orders;
  END IF;

  -- The header: a new one is added by its key, kind and dates (what the
  -- documents' guard judges a new document by: the kind's right to enter
  -- it and the closed period) and then written as the others are.
  IF v_idn IS NULL THEN
    INSERT INTO @AUTH@.opng (GUID, rodzaj, datawystaw, datasprzed, datawplywu, kancelaria_kierunek)
      SELECT GUID, rodzaj, datawystaw, datasprzed, datawplywu, kancelaria_kierunek
        FROM @AUTH@.opng_e WHERE GUID = p_guid LIMIT 1;
    SET v_idn = LAST_INSERT_ID();
    UPDATE @AUTH@.opng_e_core SET idn = v_idn WHERE GUID = p_guid;
  END IF;
  -- Every column the copy's header and opng share (a routine the load
  -- makes from the tables' columns: _ng_e_tables_sync).
  CALL _ng_e_put_header(p_guid, v_idn);
  -- The positions, which take what a position takes from its header.
  CALL _oppo_grp_save(p_guid);
  CALL _ng_e_apply_positions(p_guid, v_idn, 1);
  -- The warehouse documents' positions the document takes over are invoiced
  -- by it; its net without advance payments counts every position it
  -- invoices (its own and those).
  UPDATE @AUTH@.oppo_core SET idnOperfin = v_idn WHERE idnwz_guid = p_guid AND GUIDNg <> p_guid;
  -- The stock movements valued, as after the classic save, and the
  -- header's warehouse value their sum (a header without positions keeps
  -- its own), written in one update with its net without advance payments
  -- (the valuation writes only the positions' warehouse values).
  CALL _oppo_wycena(p_guid);
  SELECT COUNT(*), SUM(wartmag) INTO v_count, v_wartmag FROM @AUTH@.oppo_core WHERE GUIDNg = p_guid;
  UPDATE @AUTH@.opng
     SET netto_bez_zaliczki = IFNULL((SELECT SUM(o.wartnet) FROM @AUTH@.oppo_core o
                                       WHERE o.idnOperfin = v_idn AND o.usluga <> 8), 0),
         wartmag = IF(v_count > 0, v_wartmag, wartmag)
   WHERE idn = v_idn;
  -- The VAT table in the document's currency: the copy's rate rows.
  CALL _opng_vat_wal_write(p_guid, 1);

  -- The numbers, last, each where the document has none: its own (v_i 0),
  -- its internal one where its kind draws that on saving (1) and its
  -- warehouse document's by the kind's warehouse kind (2); a draft
  -- warehouse receipt gets none while "NieNadawajNumerowDlaTymczas" is on.
  SET v_i = IF(v_draft_unnumbered, 3, 0);
  numbers: WHILE v_i < 3 DO
    SET v_kind = NULL, v_table = 'numdok';
    IF v_i = 0 THEN
      SELECT CASE v_field WHEN 'nrdokmag' THEN nrdokmag WHEN 'nrdokkas' THEN nrdokkas ELSE nrdokfin END
        INTO v_have_number FROM @AUTH@.opng_core WHERE idn = v_idn;
      -- The supplier's number on purchases.
      IF v_have_number IN ('', 'LOCKED') AND v_grupa NOT IN (1, 4, 9) AND v_rodzaj <> 104 THEN
        SET v_kind = v_rodzaj;
      END IF;
    ELSEIF v_i = 1 THEN
      SET v_field = 'nrwewn', v_table = 'numwewn';
      SELECT nrwewn INTO v_have_number FROM @AUTH@.opng_core WHERE idn = v_idn;
      IF v_have_number = '' AND v_internal_auto = 1 THEN
        SET v_kind = v_rodzaj;
      END IF;
    ELSE
      SET v_field = 'nrdokmag';
      SELECT nrdokmag INTO v_have_number FROM @AUTH@.opng_core WHERE idn = v_idn;
      IF v_have_number = '' AND v_fvrudowz = 0 AND v_rodzaj_mag >= 0 AND v_rodzaj <> 104 THEN
        SET v_kind = v_rodzaj_mag;
      END IF;
    END IF;
    SET v_mask = NULL, v_k = NULL, v_series = NULL, v_kgrupa = NULL;
    IF v_kind IS NOT NULL THEN
      SELECT IFNULL(IF(v_table = 'numwewn', d.mask_wewn, d.mask), ''),
             IF(d.rodzaj_op_numeracji >= 0, d.rodzaj_op_numeracji, d.rodzaj), d.grupa
        INTO v_mask, v_k, v_kgrupa
        FROM @AUTH@.operdoc d WHERE d.rodzaj = v_kind;
    END IF;
    -- A correction of a sale is numbered by the receiving warehouse (the
    -- one its sale issued from).
    SET v_series = IF(v_kind = 3 AND v_i <> 1 AND v_domag <> 0, v_domag, v_mag);
    IF v_kind IS NOT NULL AND v_mask <> '' AND v_mag <> 0
       AND (v_i = 1 OR NOT (v_kgrupa IN (1, 4, 9) AND v_kind <> 104)) THEN
      SELECT IFNULL(MAX(IF(v_table = 'numwewn', wspolna_wewn, wspolna)), 0) INTO v_shared
        FROM @AUTH@.operdoc WHERE rodzaj = v_k;
      SET v_number_mag = v_series;
      IF v_shared <> 0 THEN
        SET v_series = 1;
      ELSEIF v_k NOT IN (20, 21, 22) THEN
        SELECT IF(IFNULL(MAX(grupa), 0) > 0, MAX(grupa), v_series) INTO v_series
          FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_series;
      END IF;
      SET v_tries = 0;
      draw: LOOP
        CALL _numdok_copy_number(p_guid, v_field, v_table, v_k, v_series, v_mask, v_number_mag, v_counter, v_number);
        -- A number another document holds already, or is saving with now:
        -- the series' next one.
        CALL _opng_number_write(v_idn, v_field, v_number, v_written);
        IF v_written THEN
          LEAVE draw;
        END IF;
        SET v_tries = v_tries + 1;
        IF v_tries >= 1000 THEN
          SIGNAL SQLSTATE '45000'
            SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte.';
        END IF;
      END LOOP;
      SET v_copy_mag = IF(v_field = 'nrdokmag', v_number, v_copy_mag),
          v_copy_kas = IF(v_field = 'nrdokkas', v_number, v_copy_kas),
          v_copy_fin = IF(v_field = 'nrdokfin', v_number, v_copy_fin),
          v_copy_wewn = IF(v_field = 'nrwewn', v_number, v_copy_wewn);
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
  -- The copy carries the numbers drawn, in one write of its header.
  IF COALESCE(v_copy_mag, v_copy_kas, v_copy_fin, v_copy_wewn) IS NOT NULL THEN
    UPDATE @AUTH@.opng_e_core
       SET nrdokmag = IFNULL(v_copy_mag, nrdokmag), nrdokkas = IFNULL(v_copy_kas, nrdokkas),
           nrdokfin = IFNULL(v_copy_fin, nrdokfin), nrwewn = IFNULL(v_copy_wewn, nrwewn)
     WHERE GUID = p_guid;
  END IF;
  -- A cash sale's receipt asked for at this save, once the sale got its
  -- financial number here (opng_kp_przy_zapisie); a request the save leaves
  -- unused goes with it.
  IF v_copy_fin IS NOT NULL THEN
    CALL _opng_kp_przy_zapisie(p_guid);
  ELSE
    DELETE FROM @AUTH@._opng_kp_zlecenia WHERE connection_id = CONNECTION_ID() AND GUID = p_guid;
  END IF;
  -- The copy's mode is its owner row's (what the windows read, through
  -- _ng_e_rec_do); the wizard's record keeps the mode it was made in: its
  -- triggers open a dozen tables at every write, a millisecond and more of
  -- each save, for a column nothing reads.
  UPDATE @AUTH@._ng_e_copies SET handle_oper = 'EDIT', need_update = 0 WHERE GUID = p_guid;
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_lines;
  COMMIT;
  END;
END
