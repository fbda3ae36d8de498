CREATE OR REPLACE PROCEDURE oppo_E_Editor_WZPZ(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                               IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The warehouse documents an invoice on this session's copy p_guid may take
  -- over as attachments: those of the invoice kind's warehouse kind (a sale's
  -- WZ, a purchase's PZ, a correction's), of the copy's counterparty, not
  -- deleted, not drafts, seen by the session's person in the register
  -- (_opng_sesja_widzi), none of whose positions another invoice holds.
  --   'Init': the session's table t_opng_e_wzpz of the candidates (made
  --     anew), ticked (Checked 1) where the copy holds the document's
  --     positions; Istnieje_grupa 1 where the saved invoice holds them
  --     already (the grid keeps such a tick);
  --   'select.detail': the candidates' positions (idnoper the document),
  --     of the session's table's documents only those the server offers;
  --   'Apply': the copy takes the positions of each ticked candidate (checked
  --     again here: a row of the table naming any other document changes
  --     nothing) and leaves those of the unticked ones; the header is marked
  --     as for warehouse documents while it holds any; in one transaction of
  --     its own, refused inside the caller's; then as 'Cancel';
  --   'Cancel': the session's table dropped.
BEGIN
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_kind INT;
  IF p_action NOT IN ('Init', 'select.detail', 'Apply', 'Cancel') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_E_Editor_WZPZ: nieznana akcja.';
  END IF;
  IF p_action = 'Cancel' THEN
    DROP TEMPORARY TABLE IF EXISTS t_opng_e_wzpz;
  ELSEIF p_action = 'select.detail' THEN
    CALL _ng_e_own(p_guid, '');
    -- Only the positions of the candidates the server offers (the list is
    -- the session's own table): of the copy's counterparty and warehouse
    -- kind, and seen by the person in the register.
    SELECT h.kontrGUID, k.rodzaj_mag INTO v_kontr, v_kind
      FROM @AUTH@.opng_e h JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj WHERE h.GUID = p_guid;
    SELECT p.GUID, p.datawystaw, p.datasprzed, p.towrsymb, p.towrnazwa, p.ilosc, p.cenanet, p.rabat, p.idnvat,
           IFNULL(v.shortname, '') AS idnVatStr, p.wartnet, p.wartvat, p.wartbrt, p.GUIDNg AS idnoper, p.usluga
      FROM @AUTH@.oppo p LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
     WHERE p.deleted = 0 AND p.GUIDNg IN (SELECT GUID FROM t_opng_e_wzpz)
       AND EXISTS (SELECT 1 FROM @AUTH@.opng_core d WHERE d.GUID = p.GUIDNg AND d.rodzaj = v_kind AND v_kind >= 0
                      AND d.kontrGUID = v_kontr AND v_kontr <> '' AND d.deleted = 0 AND d.tymczasowa = 0
                      AND _opng_sesja_widzi(d.ugrpGUID) <> 0)
     ORDER BY p.GUIDNg, p.lp, p.idn;
  ELSE
    CALL _ng_e_own(p_guid, '');
    SELECT h.kontrGUID, k.rodzaj_mag INTO v_kontr, v_kind
      FROM @AUTH@.opng_e h JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj WHERE h.GUID = p_guid;
    IF p_action = 'Init' THEN
      DROP TEMPORARY TABLE IF EXISTS t_opng_e_wzpz;
      CREATE TEMPORARY TABLE t_opng_e_wzpz (
        Checked TINYINT NOT NULL DEFAULT 0,
        GUID VARCHAR(38) NOT NULL,
        nrdokmag VARCHAR(50) NOT NULL DEFAULT '',
        datawystaw DATE NULL,
        Netto DECIMAL(19,4) NOT NULL DEFAULT 0,
        Vat DECIMAL(19,4) NOT NULL DEFAULT 0,
        Brutto DECIMAL(19,4) NOT NULL DEFAULT 0,
        ilosc_wegla DECIMAL(19,4) NOT NULL DEFAULT 0,
        nrdokfin VARCHAR(50) NOT NULL DEFAULT '',
        nrwewn VARCHAR(50) NOT NULL DEFAULT '',
        ilepozycji INT NOT NULL DEFAULT 0,
        waluta INT NOT NULL DEFAULT 0,
        SymbolWaluty VARCHAR(10) NOT NULL DEFAULT '',
        Kurs DECIMAL(19,4) NOT NULL DEFAULT 1,
        WzorDekr VARCHAR(50) NOT NULL DEFAULT '',
        Magazyn INT NOT NULL DEFAULT 0,
        MagazynStr VARCHAR(100) NOT NULL DEFAULT '',
        Istnieje_grupa TINYINT NOT NULL DEFAULT 0,
        PRIMARY KEY (GUID)
      ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
      INSERT INTO t_opng_e_wzpz (Checked, GUID, nrdokmag, datawystaw, Netto, Vat, Brutto, nrdokfin, nrwewn, ilepozycji,
                                 waluta, SymbolWaluty, Kurs, WzorDekr, Magazyn, MagazynStr, Istnieje_grupa)
        SELECT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_guid AND e.idnoper = d.GUID),
               d.GUID, d.nrdokmag, d.datawystaw, d.netto, d.vat, d.brutto, d.nrdokfin, d.nrwewn,
               (SELECT COUNT(*) FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.deleted = 0),
               d.waluta, IFNULL(w.Symbol, ''), d.kurs, d.wzordekr, IF(d.zmagazynu > 0, d.zmagazynu, d.domagazynu),
               IFNULL(m.Opis, ''),
               EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.idnwz_guid = p_guid)
          FROM @AUTH@.opng d
          LEFT JOIN @AUTH@.waluty w ON w.IDN = d.waluta
          LEFT JOIN @AUTH@.Magazyny m ON m.IdnMagazynu = IF(d.zmagazynu > 0, d.zmagazynu, d.domagazynu)
         WHERE d.rodzaj = v_kind AND v_kind >= 0 AND d.kontrGUID = v_kontr AND v_kontr <> '' AND d.deleted = 0
           AND d.tymczasowa = 0 AND d.GUID <> p_guid AND _opng_sesja_widzi(d.ugrpGUID) <> 0
           AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.idnwz_guid NOT IN ('', p_guid))
           AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.idnoper = d.GUID AND e.IdnOper_e <> p_guid)
         ORDER BY d.datawystaw, d.nrdokmag;
      SELECT COUNT(*) AS Ile FROM t_opng_e_wzpz;
    ELSE
      CALL _ng_e_no_transaction();
      BEGIN
        DECLARE v_note VARCHAR(38);
        DECLARE v_end INT DEFAULT 0;
        DECLARE c_notes CURSOR FOR SELECT GUID FROM _ng_e_wzpz_ticked ORDER BY GUID;
        DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_end = 1;
        DECLARE EXIT HANDLER FOR SQLEXCEPTION
        BEGIN
          SET @ng_e_bulk = NULL;
          SET @ng_e_key = NULL;
          ROLLBACK;
          RESIGNAL;
        END;
        START TRANSACTION;
        -- The ticked documents the server itself offers, read from the
        -- session's table by key only.
        DROP TEMPORARY TABLE IF EXISTS _ng_e_wzpz_ticked;
        CREATE TEMPORARY TABLE _ng_e_wzpz_ticked (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=MEMORY;
        INSERT IGNORE INTO _ng_e_wzpz_ticked (GUID)
          SELECT d.GUID FROM @AUTH@.opng d
           WHERE d.GUID IN (SELECT CAST(t.GUID AS CHAR(38)) FROM t_opng_e_wzpz t WHERE t.Checked = 1)
             AND d.rodzaj = v_kind AND v_kind >= 0 AND d.kontrGUID = v_kontr AND v_kontr <> '' AND d.deleted = 0
             AND d.tymczasowa = 0 AND d.GUID <> p_guid AND _opng_sesja_widzi(d.ugrpGUID) <> 0
             AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.idnwz_guid NOT IN ('', p_guid))
             AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.idnoper = d.GUID AND e.IdnOper_e <> p_guid);
        SET @ng_e_bulk = 1;
        DELETE FROM @AUTH@.oppo_e
         WHERE IdnOper_e = p_guid AND idnoper NOT IN (p_guid, '')
           AND idnoper NOT IN (SELECT GUID FROM _ng_e_wzpz_ticked);
        -- The positions of each ticked document in turn, read by the
        -- document's key: a join of the ticked list with oppo was at times
        -- planned as a scan of every position in oppo.
        SET @ng_e_guid = p_guid;
        SET @ng_e_sql = CONCAT('INSERT INTO @AUTH@.oppo_e (', _ng_e_cols('oppo', 'oppo_e', 'list', 'idnoper,IdnWZ,ng_e_dirty'),
                               ', idnoper, IdnWZ, IdnOper_e, ng_e_dirty, ng_e_vat_dirty, e_vat_id, e_net, e_vat, ',
                               'e_brt, e_netwal) SELECT ', _ng_e_cols('oppo', 'oppo_e', 'src', 'idnoper,IdnWZ,ng_e_dirty'),
                               ', s.GUIDNg, @ng_e_guid, @ng_e_guid, 0, 0, s.idnvat, s.wartnet, s.wartvat, s.wartbrt, ',
                               's.wartnetWal FROM @AUTH@.oppo s WHERE s.GUIDNg = @ng_e_key AND s.deleted = 0',
                               ' AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e x WHERE x.GUID = s.GUID',
                               ' AND x.IdnOper_e = @ng_e_guid) ORDER BY s.lp');
        PREPARE ng_e_wzpz FROM @ng_e_sql;
        SET @ng_e_sql = NULL;
        OPEN c_notes;
        notes: LOOP
          FETCH c_notes INTO v_note;
          IF v_end THEN
            LEAVE notes;
          END IF;
          SET @ng_e_key = v_note;
          EXECUTE ng_e_wzpz;
        END LOOP;
        CLOSE c_notes;
        DEALLOCATE PREPARE ng_e_wzpz;
        SET @ng_e_key = NULL;
        SET @ng_e_bulk = NULL;
        UPDATE @AUTH@.opng_e
           SET FVRUdoWZ = IF(EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_guid AND e.idnoper NOT IN (p_guid, '')),
                             1, FVRUdoWZ)
         WHERE GUID = p_guid;
        CALL _ng_e_totals(p_guid, 1);
        DROP TEMPORARY TABLE IF EXISTS _ng_e_wzpz_ticked;
        COMMIT;
      END;
      DROP TEMPORARY TABLE IF EXISTS t_opng_e_wzpz;
    END IF;
  END IF;
END
