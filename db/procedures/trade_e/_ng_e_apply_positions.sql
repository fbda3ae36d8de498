CREATE OR REPLACE PROCEDURE _ng_e_apply_positions(IN p_guid VARCHAR(38), IN p_idn INT, IN p_header TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The positions of the copy of document p_guid into oppo, in the caller's
  -- transaction: those the copy no longer holds are deleted, the new ones
  -- (idn 0 in the copy) added whole in their order with the document's GUID
  -- and header number p_idn (0 while the header is not written), and then
  -- every other position of the document takes its values from the copy by
  -- GUID; the copy's new positions carry their rows' keys. The new rows go
  -- in one INSERT ... SELECT from the copy, in the order they were added one
  -- at a time before (lp, then GUID), so their keys come in that order; it
  -- holds the table's key counter while it runs, so other stations' new
  -- positions wait that long (40-65 ms per 1 000 rows). Written whole they
  -- are not written again by the update (which wrote every indexed column
  -- of each new row a second time and ran its triggers again).
  -- The insert, the keys written back into the copy and the copy's update
  -- leave the positions' guard, the copy's owner check and the movement
  -- rows to this routine (the deferral of oppo_bulk_seq, odd only around
  -- those statements, even again on every exit), which does that work once
  -- for all of them as the rows' triggers do it for each: the guard asked
  -- about this header before the new rows go in, and about the old header
  -- of each saved position whose guarded values the copy changes before the
  -- update; afterwards the movement rows of the new positions and of those
  -- whose goods, warehouses, quantity or temporary mark changed made anew.
  -- The new rows' kept volume is added in one statement; the kept volumes
  -- of the positions the update changes stay with the rows' triggers (a
  -- position of a taken-over warehouse document moves its own document's
  -- sum).
  -- With p_header 1 (the apply of a whole copy, its header p_idn written
  -- first) the document's own positions (GUIDNg p_guid, idnoper p_idn)
  -- take what a position takes from its header (kind, dates, counterparty,
  -- draft and deletion marks, the header's warehouses where they name none,
  -- the invoicing header's key where they have none) in their insert or the
  -- deferred update, and the guard and the movement rows follow those final values;
  -- the caller's update of the positions from the header then finds only
  -- rows this one did not reach. One update instead of two: the second,
  -- with every row's triggers, cost as much as the copy itself.
body: BEGIN
  DECLARE v_rows LONGTEXT;
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_join_cache INT DEFAULT @@session.join_cache_level;
  DECLARE v_n BIGINT DEFAULT 0;
  DECLARE v_fresh, v_saved TINYINT DEFAULT 0;
  DECLARE v_old INT;
  DECLARE v_old_ng VARCHAR(38);
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_moved LONGTEXT CHARACTER SET utf8mb4 DEFAULT NULL;
  DECLARE v_volume DECIMAL(65,14) DEFAULT NULL;
  DECLARE v_own TINYINT DEFAULT IFNULL(p_header, 0) <> 0 AND IFNULL(p_idn, 0) > 0;
  DECLARE v_h_tymcz, v_h_deleted, v_h_zmag, v_h_domag INT DEFAULT NULL;
  -- The old headers of the positions whose guarded values the copy changes
  -- (what oppo_guard_bu compares), read before the update.
  DECLARE c_old CURSOR FOR
    SELECT DISTINCT d.idnoper, d.GUIDNg FROM _ng_e_apply_keys k
      STRAIGHT_JOIN @AUTH@.oppo_e s ON s.GUID = k.GUID AND s.IdnOper_e = p_guid
      STRAIGHT_JOIN @AUTH@.oppo d ON d.GUID = k.GUID
     WHERE d.GUIDNg = s.idnoper AND d.GUIDNg <> '' AND k.fresh = 0
       AND NOT (s.IdnTowr <=> d.IdnTowr AND s.ilosc <=> d.ilosc AND s.cenanet <=> d.cenanet
                AND s.cenabrt <=> d.cenabrt AND s.rabat <=> d.rabat AND s.wartnet <=> d.wartnet
                AND s.wartvat <=> d.wartvat AND s.wartbrt <=> d.wartbrt AND s.wartnetWal <=> d.wartnetWal
                AND s.wartbrtWal <=> d.wartbrtWal AND s.vatWal <=> d.vatWal AND s.idnvat <=> d.idnvat
                AND s.magazyn <=> d.magazyn AND s.waluta <=> d.waluta AND s.kurs <=> d.kurs
                AND s.deleted <=> d.deleted
                AND NOT (v_own AND d.GUIDNg = p_guid AND d.idnoper <=> p_idn AND NOT (s.deleted <=> v_h_deleted)))
       FOR UPDATE;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    BEGIN
      -- Repeated until no kill cut it: a kill of this statement skips only it.
      DECLARE v_cut INT DEFAULT 0;
      DECLARE CONTINUE HANDLER FOR 1317 SET v_cut = 1;
      deferral: LOOP
        IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
          LEAVE deferral;
        END IF;
        DO NEXTVAL(@AUTH@.oppo_bulk_seq);
      END LOOP;
    END;
    SET SESSION join_cache_level = v_join_cache;
    SET SESSION group_concat_max_len = v_max_len;
    RESIGNAL;
  END;
  IF v_own THEN
    -- The header's values, also bound as variables for the update below.
    SET v_done = 0;
    SELECT tymczasowa, deleted, zmagazynu, domagazynu, rodzaj, rodzaj_typ, datawystaw, datasprzed, datawplywu,
           kontrGUID, tymczasowa, deleted, zmagazynu, domagazynu
      INTO v_h_tymcz, v_h_deleted, v_h_zmag, v_h_domag, @ng_e_h_rodzaj, @ng_e_h_typ, @ng_e_h_wystaw,
           @ng_e_h_sprzed, @ng_e_h_wplyw, @ng_e_h_kontr, @ng_e_h_tymcz, @ng_e_h_deleted, @ng_e_h_zmag, @ng_e_h_domag
      FROM @AUTH@.opng_core WHERE idn = p_idn;
    IF v_done THEN
      SET v_own = 0;
    END IF;
  END IF;
  -- A single-table DELETE: the server's multi-table form, killed in the
  -- middle inside a routine, has brought the whole server down.
  DELETE FROM @AUTH@.oppo_core
   WHERE GUIDNg = p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e_core e WHERE e.GUID = oppo_core.GUID AND e.IdnOper_e = p_guid);
  -- Positions of warehouse documents the copy no longer takes over are
  -- their own documents' again.
  UPDATE @AUTH@.oppo_core SET idnwz_guid = '', idnOperfin = idnoper
   WHERE idnwz_guid = p_guid AND GUIDNg <> p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e_core e WHERE e.GUID = oppo_core.GUID AND e.IdnOper_e = p_guid);
  -- The new rows, whole: their columns from the copy and, with p_header 1,
  -- what a position takes from its header, as the update below gives them
  -- to the saved positions. Both statements run every column the copy and
  -- oppo share, in routines the load makes from the tables' columns
  -- (_ng_e_put_new, _ng_e_put_saved: _ng_e_tables_sync).
  SELECT COUNT(*) > 0 INTO v_fresh FROM @AUTH@.oppo_e_core
   WHERE IdnOper_e = p_guid AND idnoper IN (p_guid, '') AND idn = 0;
  IF v_fresh THEN
    -- What oppo_guard_ai asks for each new row.
    CALL _oppo_guard(p_idn, p_guid);
    REPEAT
      SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
    UNTIL v_n % 2 = 1 END REPEAT;
    CALL _ng_e_put_new(p_guid, p_idn, v_own);
    REPEAT
      SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
    UNTIL v_n % 2 = 0 END REPEAT;
    -- What oppo_objetosc_ai adds for each new row (its goods' volume read
    -- with a shared lock, as there), for all of them at once.
    SELECT SUM(P.ilosc * CAST(Tw.objetosc AS DECIMAL(30,10))) INTO v_volume
      FROM @AUTH@.oppo_e_core e
      STRAIGHT_JOIN @AUTH@.oppo_core P ON P.GUID = e.GUID AND P.GUIDNg = p_guid
      STRAIGHT_JOIN @AUTH@.TowrNg_objetosc Tw ON Tw.GUID = P.IdnTowr
     WHERE e.IdnOper_e = p_guid AND e.idnoper IN (p_guid, '') AND e.idn = 0
       AND P.ilosc <> 0 AND CAST(Tw.objetosc AS DECIMAL(30,10)) <> 0
      LOCK IN SHARE MODE;
    IF v_volume IS NOT NULL THEN
      INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc) VALUES (p_guid, v_volume)
        ON DUPLICATE KEY UPDATE objetosc = objetosc + VALUES(objetosc);
    END IF;
  END IF;
  -- The copy's positions by their keys, read plainly: the updates below
  -- start from them and reach each row of oppo_e and oppo by its GUID, so
  -- they never scan (and wait for) another station's rows.
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_keys;
  CREATE TEMPORARY TABLE _ng_e_apply_keys (GUID VARCHAR(38) NOT NULL PRIMARY KEY, fresh TINYINT NOT NULL)
    ENGINE=InnoDB;
  SET SESSION group_concat_max_len = 1073741824;
  SELECT JSON_ARRAYAGG(JSON_ARRAY(GUID, idn = 0 AND idnoper IN (p_guid, ''))) INTO v_rows
    FROM @AUTH@.oppo_e_core WHERE IdnOper_e = p_guid;
  INSERT IGNORE INTO _ng_e_apply_keys (GUID, fresh)
    SELECT j.guid, j.fresh FROM JSON_TABLE(IFNULL(v_rows, '[]'), '$[*]' COLUMNS (guid VARCHAR(38) PATH '$[0]',
                                                                                  fresh TINYINT PATH '$[1]')) j;
  SET SESSION group_concat_max_len = v_max_len;
  -- The two updates join the key list with the rows they change. Counted
  -- with a join buffer, a scan of every position in oppo looks cheaper to
  -- the server than a look-up by key, but for a table being updated it
  -- then scans oppo once for each key (a tenth of a second and more per
  -- document at 10 000 positions). Without join buffers each row of oppo
  -- is reached by its GUID.
  SET SESSION join_cache_level = 0;
  -- A position of the copy carries the key of its row in oppo from now on
  -- (with the deferral: the caller checked the copy's owner).
  IF v_fresh THEN
    REPEAT
      SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
    UNTIL v_n % 2 = 1 END REPEAT;
    UPDATE _ng_e_apply_keys k STRAIGHT_JOIN @AUTH@.oppo_e_core e ON e.GUID = k.GUID
      STRAIGHT_JOIN @AUTH@.oppo_core o ON o.GUID = k.GUID AND o.GUIDNg = p_guid
       SET e.idn = o.idn, e.idnoper = p_guid
     WHERE k.fresh AND e.IdnOper_e = p_guid AND e.idn = 0 AND e.idnoper IN (p_guid, '');
    REPEAT
      SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
    UNTIL v_n % 2 = 0 END REPEAT;
  END IF;
  -- Saved positions: the copy holds a row it did not add now, or the
  -- document has positions besides the new ones. Without any (a new
  -- document) the new rows are the document's whole, written as they stay:
  -- no guard of old headers, no update from the copy and none of their
  -- header's values after it.
  SELECT IFNULL(SUM(fresh = 0), 0) > 0 OR IFNULL(SUM(fresh), 0) <> (SELECT COUNT(*) FROM @AUTH@.oppo_core
                                                                      WHERE GUIDNg = p_guid)
    INTO v_saved FROM _ng_e_apply_keys;
  SET SESSION group_concat_max_len = 1073741824;
  IF NOT v_saved THEN
    SELECT JSON_ARRAYAGG(idn) INTO v_moved FROM @AUTH@.oppo_core WHERE GUIDNg = p_guid;
    SET SESSION group_concat_max_len = v_max_len;
    CALL _oppo_mag_remake(v_moved);
    SET @ng_e_h_rodzaj = NULL, @ng_e_h_typ = NULL, @ng_e_h_wystaw = NULL, @ng_e_h_sprzed = NULL, @ng_e_h_wplyw = NULL,
        @ng_e_h_kontr = NULL, @ng_e_h_tymcz = NULL, @ng_e_h_deleted = NULL, @ng_e_h_zmag = NULL, @ng_e_h_domag = NULL;
    SET SESSION join_cache_level = v_join_cache;
    DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_keys;
    LEAVE body;
  END IF;
  -- The guard, before the copy's values go in.
  OPEN c_old;
  guard: LOOP
    SET v_done = 0;
    FETCH c_old INTO v_old, v_old_ng;
    IF v_done THEN
      LEAVE guard;
    END IF;
    CALL _oppo_guard(v_old, v_old_ng);
  END LOOP;
  CLOSE c_old;
  -- The positions whose movement rows change (a JSON list of their keys).
  SELECT JSON_ARRAYAGG(d.idn) INTO v_moved
    FROM _ng_e_apply_keys k
    STRAIGHT_JOIN @AUTH@.oppo_e s ON s.GUID = k.GUID AND s.IdnOper_e = p_guid
    STRAIGHT_JOIN @AUTH@.oppo d ON d.GUID = k.GUID
   WHERE d.GUIDNg = s.idnoper AND d.GUIDNg <> ''
     AND (k.fresh OR NOT (s.IdnTowr <=> d.IdnTowr AND s.ilosc <=> d.ilosc
              AND IF(v_own AND d.GUIDNg = p_guid AND d.idnoper <=> p_idn,
                     IF(s.domagazynu = 0, v_h_domag, s.domagazynu) <=> d.domagazynu
                       AND IF(s.zmagazynu = 0, v_h_zmag, s.zmagazynu) <=> d.zmagazynu
                       AND v_h_tymcz <=> d.tymczasowa,
                     s.domagazynu <=> d.domagazynu AND s.zmagazynu <=> d.zmagazynu
                       AND s.tymczasowa <=> d.tymczasowa)))
     FOR UPDATE;
  SET SESSION group_concat_max_len = v_max_len;
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
  UNTIL v_n % 2 = 1 END REPEAT;
  CALL _ng_e_put_saved(p_guid, p_idn, v_own);
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.oppo_bulk_seq);
  UNTIL v_n % 2 = 0 END REPEAT;
  -- The movement rows, as oppo_mag_au makes each.
  CALL _oppo_mag_remake(v_moved);
  -- A position of the document the update above did not give its header's
  -- values (one whose key names another header) takes them here, with its
  -- rows' triggers.
  IF v_own THEN
    UPDATE @AUTH@.oppo o
       SET o.idnoper = p_idn, o.rodzaj = @ng_e_h_rodzaj, o.rodzaj_typ = @ng_e_h_typ, o.datawystaw = @ng_e_h_wystaw,
           o.datasprzed = @ng_e_h_sprzed, o.datawplywu = @ng_e_h_wplyw, o.kontrGUID = @ng_e_h_kontr,
           o.tymczasowa = @ng_e_h_tymcz, o.deleted = @ng_e_h_deleted,
           o.zmagazynu = IF(o.zmagazynu = 0, @ng_e_h_zmag, o.zmagazynu),
           o.domagazynu = IF(o.domagazynu = 0, @ng_e_h_domag, o.domagazynu),
           o.idnOperfin = IF(o.idnOperfin = 0, p_idn, o.idnOperfin)
     WHERE o.GUIDNg = p_guid
       AND NOT (o.idnoper <=> p_idn AND o.rodzaj <=> @ng_e_h_rodzaj AND o.rodzaj_typ <=> @ng_e_h_typ
                AND o.datawystaw <=> @ng_e_h_wystaw AND o.datasprzed <=> @ng_e_h_sprzed
                AND o.datawplywu <=> @ng_e_h_wplyw AND o.kontrGUID <=> @ng_e_h_kontr
                AND o.tymczasowa <=> @ng_e_h_tymcz AND o.deleted <=> @ng_e_h_deleted
                AND o.zmagazynu <=> IF(o.zmagazynu = 0, @ng_e_h_zmag, o.zmagazynu)
                AND o.domagazynu <=> IF(o.domagazynu = 0, @ng_e_h_domag, o.domagazynu)
                AND o.idnOperfin <=> IF(o.idnOperfin = 0, p_idn, o.idnOperfin));
    SET @ng_e_h_rodzaj = NULL, @ng_e_h_typ = NULL, @ng_e_h_wystaw = NULL, @ng_e_h_sprzed = NULL, @ng_e_h_wplyw = NULL,
        @ng_e_h_kontr = NULL, @ng_e_h_tymcz = NULL, @ng_e_h_deleted = NULL, @ng_e_h_zmag = NULL, @ng_e_h_domag = NULL;
  END IF;
  SET SESSION join_cache_level = v_join_cache;
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_keys;
END body
