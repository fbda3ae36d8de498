CREATE OR REPLACE PROCEDURE zelto_clone_tools(IN p_action VARCHAR(60), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                              IN p_mag VARCHAR(255), IN p_kind VARCHAR(255), IN p_date VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Documents made from other documents. Each new document is made on the
  -- edit copy and saved by its apply (_zelto_clone_doc): numbered, checked
  -- against the kind's right and the closing dates, moving stock, in one
  -- transaction of its own; a refused or failed one leaves nothing. Its GUID
  -- is kept in @zelto_clone_tools.newguid.
  --   'CLONE_TO_MGWZ' / 'CLONE_TO_MGWZ_DODOSTAWY': a WZ (kind 10) issuing
  --     from warehouse p_mag the goods of the PZ p_guid (kind 12); the second
  --     names the PZ's positions as the deliveries of its own;
  --   'CLONE_TO_MGWZ_DODOSTAWY_CHECK': `ile`, the WZ documents made so from
  --     the PZ that still exist;
  --   'CLONE_TO_MGPZ': a PZ into warehouse p_mag from the WZ p_guid;
  --   'CLONE_TO_PZRW': an RW issuing the PZ's goods from the PZ's warehouse;
  --   'CLONE_TO_MGKOR': the correcting warehouse document of p_guid (WZ to
  --     -WZ, PZ to -PZ, RW to -RW, PW to -PW) for warehouse p_mag, with all
  --     its positions; `info` tells what was made;
  --   'CLONE_OP_TO_OP': a new document of the same kind, warehouses and
  --     positions as p_guid, dated today;
  --   'CLONE_ZT_TO_SW': the internal invoice (kind 83) of an import or
  --     intra-community purchase (kinds 62, 81);
  --   'CLONE_OP_TO_MGMM' / 'CLONE_OP_TO_MGRW' / 'CLONE_OP_TO_MGPW': over the
  --     documents listed in the session's table tmp_guidy_opng (column
  --     GUID): an MM into warehouse p_mag, or an RW, per source warehouse of
  --     their goods, or a new document like each of them ('..._MGPW'), dated
  --     p_date ('yyyy-mm-dd', today when empty); one row `status` (0 done,
  --     1 done with remarks) and `info`.
  --   'MAG_CLEAN_MSG': the whole stock of a warehouse issued by one new
  --     document (_zelto_clean_doc) of the kind named fourth (11 RW, 10 WZ
  --     or 9 MM), from the warehouse named fifth (into the one named sixth
  --     for an MM, which must differ); one row `msg` for the user;
  --   'tworz.rozrach.init' / 'tworz.rozrach.apply': the instalments of the
  --     receivable or payable p_guid, p_mag of them (_rozrach_raty);
  --   'CLONE_FROM_OP': the header data of the stored document p_guid into
  --     this session's edit copy of the document named fifth (the new
  --     document's editor; _zelto_clone_from_op).
  -- A document the session's person does not see in the register (another
  -- user group's), a deleted one or one of another kind is never read.
  -- Refused without a program session and inside an open transaction.
body: BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_kind, v_target, v_zmag, v_domag, v_src_kind, v_mag, v_count, v_skipped INT DEFAULT 0;
  DECLARE v_src_zmag, v_src_domag INT DEFAULT 0;
  DECLARE v_new VARCHAR(38);
  DECLARE v_src VARCHAR(38);
  DECLARE v_nr VARCHAR(60);
  DECLARE v_date DATE;
  DECLARE v_info TEXT DEFAULT '';
  DECLARE v_done INT DEFAULT 0;
  IF p_action = 'CLONE_FROM_OP' THEN
    CALL _zelto_clone_from_op(p_guid, p_kind);
    LEAVE body;
  END IF;
  -- A receivable's or payable's instalments (the fourth argument the count).
  IF p_action IN ('tworz.rozrach.init', 'tworz.rozrach.apply') THEN
    CALL _rozrach_raty(p_action, p_guid, p_mag);
    LEAVE body;
  END IF;
  CALL _sys_own_change('Dokumentów nie tworzy się wewnątrz otwartej transakcji.');
  SET v_person = _sys_session_person();
  SET @`zelto_clone_tools.newguid` = NULL;
  -- The sixth argument is the date, but a warehouse for the stock clearing.
  SET v_date = IF(IFNULL(p_date, '') = '' OR p_action = 'MAG_CLEAN_MSG', DATE(_sys_now()),
                  STR_TO_DATE(p_date, '%Y-%m-%d'));
  IF v_date IS NULL OR v_date < '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowa data tworzonego dokumentu.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _zct_pos;
  CREATE TEMPORARY TABLE _zct_pos (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=MEMORY;

  IF p_action IN ('CLONE_OP_TO_MGMM', 'CLONE_OP_TO_MGRW', 'CLONE_OP_TO_MGPW') THEN
    -- The listed documents, read by key only and kept if the person sees them.
    DROP TEMPORARY TABLE IF EXISTS _zct_docs;
    CREATE TEMPORARY TABLE _zct_docs (GUID VARCHAR(38) NOT NULL PRIMARY KEY, ok TINYINT NOT NULL DEFAULT 0) ENGINE=MEMORY;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak listy zaznaczonych dokumentów (tmp_guidy_opng).';
      INSERT IGNORE INTO _zct_docs (GUID) SELECT LEFT(CAST(GUID AS CHAR), 38) FROM tmp_guidy_opng;
    END;
    SET v_kind = CASE p_action WHEN 'CLONE_OP_TO_MGMM' THEN 9 WHEN 'CLONE_OP_TO_MGRW' THEN 11 ELSE -1 END;
    UPDATE _zct_docs t JOIN @AUTH@.opng d ON d.GUID = t.GUID
       SET t.ok = 1
     WHERE d.deleted = 0 AND _opng_rejestr_widzi(v_person, d.ugrpGUID) = 1
       AND (p_action = 'CLONE_OP_TO_MGPW'
            OR (p_action = 'CLONE_OP_TO_MGMM' AND d.rodzaj IN (5, 9, 12, 13, 62, 81))
            OR (p_action = 'CLONE_OP_TO_MGRW' AND d.rodzaj IN (5, 9, 11, 12, 62, 81)));
    SELECT COUNT(*) INTO v_skipped FROM _zct_docs WHERE ok = 0;
    IF NOT EXISTS (SELECT 1 FROM _zct_docs WHERE ok = 1) THEN
      SELECT 1 AS status, 'Nie zaznaczono żadnego dokumentu, z którego można utworzyć dokument.' AS info;
      LEAVE body;
    END IF;
    IF p_action = 'CLONE_OP_TO_MGMM' THEN
      SET v_target = CAST(IFNULL(p_mag, '') AS SIGNED);
      IF v_target <= 0 OR NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_target) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano magazynu docelowego.';
      END IF;
    END IF;
    IF p_action = 'CLONE_OP_TO_MGPW' THEN
      BEGIN
        DECLARE c_docs CURSOR FOR
          SELECT d.GUID, d.rodzaj, d.zmagazynu, d.domagazynu FROM _zct_docs t JOIN @AUTH@.opng d ON d.GUID = t.GUID
           WHERE t.ok = 1 ORDER BY d.datawystaw, d.idn;
        DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
        OPEN c_docs;
        docs: LOOP
          FETCH c_docs INTO v_src, v_src_kind, v_src_zmag, v_src_domag;
          IF v_done THEN
            LEAVE docs;
          END IF;
          DELETE FROM _zct_pos;
          INSERT INTO _zct_pos (GUID) SELECT GUID FROM @AUTH@.oppo WHERE GUIDNg = v_src AND deleted = 0;
          SET v_new = CONCAT('{', UPPER(UUID()), '}');
          CALL _zelto_clone_doc(v_new, v_src_kind, v_src, v_src_zmag, v_src_domag, v_date, 0, 0);
          SET v_count = v_count + 1, @`zelto_clone_tools.newguid` = v_new;
        END LOOP;
        CLOSE c_docs;
      END;
    ELSE
      -- One document per warehouse the goods are in: a receipt's or a
      -- transfer's receiving warehouse, an issue's issuing one.
      DROP TEMPORARY TABLE IF EXISTS _zct_mag;
      CREATE TEMPORARY TABLE _zct_mag (GUID VARCHAR(38) NOT NULL PRIMARY KEY, mag INT NOT NULL, src VARCHAR(38) NOT NULL) ENGINE=MEMORY;
      INSERT INTO _zct_mag (GUID, mag, src)
        SELECT o.GUID, IF(k.kierunek_mag = 2, IF(o.zmagazynu > 0, o.zmagazynu, d.zmagazynu),
                          IF(o.domagazynu > 0, o.domagazynu, d.domagazynu)), d.GUID
          FROM _zct_docs t JOIN @AUTH@.opng d ON d.GUID = t.GUID
          JOIN @AUTH@.oppo o ON o.GUIDNg = d.GUID AND o.deleted = 0 AND o.usluga = 0 AND o.IdnTowr <> ''
          JOIN @AUTH@._opng_kinds k ON k.rodzaj = d.rodzaj
         WHERE t.ok = 1;
      SELECT COUNT(*) INTO v_mag FROM _zct_mag WHERE mag <= 0 OR (v_kind = 9 AND mag = v_target);
      IF v_mag > 0 THEN
        SET v_info = CONCAT(v_info, 'Pominięto pozycje bez magazynu',
                            IF(v_kind = 9, ' lub z magazynu docelowego', ''), ': ', v_mag, '.\r\n');
        DELETE FROM _zct_mag WHERE mag <= 0 OR (v_kind = 9 AND mag = v_target);
      END IF;
      BEGIN
        DECLARE c_mag CURSOR FOR SELECT mag, MIN(src) FROM _zct_mag GROUP BY mag ORDER BY mag;
        DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
        OPEN c_mag;
        mags: LOOP
          FETCH c_mag INTO v_mag, v_src;
          IF v_done THEN
            LEAVE mags;
          END IF;
          DELETE FROM _zct_pos;
          INSERT INTO _zct_pos (GUID) SELECT GUID FROM _zct_mag WHERE mag = v_mag;
          SET v_new = CONCAT('{', UPPER(UUID()), '}');
          CALL _zelto_clone_doc(v_new, v_kind, v_src, v_mag, IF(v_kind = 9, v_target, 0), v_date, 0, 0);
          SET v_count = v_count + 1, @`zelto_clone_tools.newguid` = v_new;
        END LOOP;
        CLOSE c_mag;
      END;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _zct_mag;
    DROP TEMPORARY TABLE IF EXISTS _zct_pos;
    DROP TEMPORARY TABLE IF EXISTS _zct_docs;
    IF v_skipped > 0 THEN
      SET v_info = CONCAT(v_info, 'Pominięto dokumenty niedostępne lub innego rodzaju: ', v_skipped, '.\r\n');
    END IF;
    SELECT IF(v_info = '' AND v_count > 0, 0, 1) AS status,
           CONCAT(IF(v_count > 0, CONCAT('Utworzono dokumentów: ', v_count, '.'), 'Nie utworzono żadnego dokumentu.'),
                  IF(v_info = '', '', CONCAT('\r\n', v_info))) AS info;
    LEAVE body;
  END IF;

  IF p_action = 'MAG_CLEAN_MSG' THEN
    SET v_kind = CAST(IFNULL(NULLIF(p_mag, ''), '-1') AS SIGNED), v_zmag = CAST(IFNULL(NULLIF(p_kind, ''), '0') AS SIGNED),
        v_domag = CAST(IFNULL(NULLIF(p_date, ''), '0') AS SIGNED);
    IF v_kind NOT IN (9, 10, 11) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Stan magazynu czyści się dokumentem MG RW, MG WZ albo MG MM.';
    END IF;
    IF v_kind <> 9 THEN
      SET v_domag = 0;
    ELSEIF v_domag = v_zmag THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Magazyny muszą być różne!';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_zmag)
       OR (v_kind = 9 AND NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_domag)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano magazynu albo nie ma takiego magazynu.';
    END IF;
    SET v_new = CONCAT('{', UPPER(UUID()), '}');
    CALL _zelto_clean_doc(v_new, v_kind, v_zmag, v_domag);
    SET @`zelto_clone_tools.newguid` = v_new;
    SELECT CONCAT('Utworzono dokument ', (SELECT IF(nrdokmag <> '', nrdokmag, nrdokfin) FROM @AUTH@.opng WHERE GUID = v_new),
                  ' czyszczący stan magazynu ', v_zmag, '.') AS msg;
    LEAVE body;
  END IF;
  IF p_action NOT IN ('CLONE_TO_MGWZ', 'CLONE_TO_MGWZ_DODOSTAWY', 'CLONE_TO_MGWZ_DODOSTAWY_CHECK', 'CLONE_TO_MGPZ',
                      'CLONE_TO_PZRW', 'CLONE_TO_MGKOR', 'CLONE_OP_TO_OP', 'CLONE_ZT_TO_SW') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_clone_tools: nieznana akcja.';
  END IF;
  SELECT rodzaj, zmagazynu, domagazynu, IF(nrdokmag <> '', nrdokmag, nrdokfin)
    INTO v_src_kind, v_src_zmag, v_src_domag, v_nr
    FROM @AUTH@.opng WHERE GUID = p_guid AND deleted = 0 AND _opng_rejestr_widzi(v_person, ugrpGUID) = 1 LIMIT 1;
  IF v_nr IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
  END IF;
  IF p_action = 'CLONE_TO_MGWZ_DODOSTAWY_CHECK' THEN
    SELECT COUNT(DISTINCT w.GUIDNg) AS ile
      FROM @AUTH@.oppo p JOIN @AUTH@.oppo w ON w.Guid_Dostawy = p.GUID AND w.deleted = 0 AND w.rodzaj = 10
     WHERE p.GUIDNg = p_guid AND p.deleted = 0;
    LEAVE body;
  END IF;
  SET v_mag = CAST(IFNULL(NULLIF(p_mag, ''), '0') AS SIGNED);
  CASE
    WHEN p_action IN ('CLONE_TO_MGWZ', 'CLONE_TO_MGWZ_DODOSTAWY') THEN
      SET v_kind = 10, v_zmag = v_mag, v_domag = 0;
      IF v_src_kind <> 12 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'WZ tworzy się tylko na podstawie dokumentu MG PZ.';
      END IF;
    WHEN p_action = 'CLONE_TO_MGPZ' THEN
      SET v_kind = 12, v_zmag = 0, v_domag = v_mag;
      IF v_src_kind <> 10 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'PZ tworzy się tylko na podstawie dokumentu MG WZ.';
      END IF;
    WHEN p_action = 'CLONE_TO_PZRW' THEN
      SET v_kind = 11, v_zmag = v_src_domag, v_domag = 0;
      IF v_src_kind <> 12 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'RW tworzy się tylko na podstawie dokumentu MG PZ.';
      END IF;
    WHEN p_action = 'CLONE_TO_MGKOR' THEN
      SET v_kind = CASE v_src_kind WHEN 10 THEN 16 WHEN 12 THEN 17 WHEN 11 THEN 14 WHEN 13 THEN 15 ELSE -1 END;
      IF v_kind < 0 THEN
        SELECT 'Korektę tworzy się tylko do dokumentów MG WZ, MG PZ, MG RW i MG PW.' AS info;
        LEAVE body;
      END IF;
      -- The correction takes the goods back where they came from.
      SET v_zmag = IF(v_kind IN (15, 17), v_mag, 0), v_domag = IF(v_kind IN (14, 16), v_mag, 0);
    WHEN p_action = 'CLONE_OP_TO_OP' THEN
      SET v_kind = v_src_kind, v_zmag = v_src_zmag, v_domag = v_src_domag;
    ELSE
      SET v_kind = 83, v_zmag = 0, v_domag = 0;
      IF v_src_kind NOT IN (62, 81) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operacja dostępna tylko da dokumentów ZT UE oraz ZT IM.';
      END IF;
  END CASE;
  IF (v_zmag < 0 OR v_domag < 0)
     OR (v_kind IN (10, 11, 15, 17) AND NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_zmag))
     OR (v_kind IN (12, 14, 16) AND NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_domag)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano magazynu albo nie ma takiego magazynu.';
  END IF;
  INSERT INTO _zct_pos (GUID) SELECT GUID FROM @AUTH@.oppo WHERE GUIDNg = p_guid AND deleted = 0;
  SET v_new = CONCAT('{', UPPER(UUID()), '}');
  CALL _zelto_clone_doc(v_new, v_kind, p_guid, v_zmag, v_domag, v_date, p_action = 'CLONE_TO_MGKOR',
                        p_action = 'CLONE_TO_MGWZ_DODOSTAWY');
  DROP TEMPORARY TABLE IF EXISTS _zct_pos;
  SET @`zelto_clone_tools.newguid` = v_new;
  SELECT v_new AS GUID, CONCAT('Utworzono dokument ', (SELECT IF(nrdokmag <> '', nrdokmag, nrdokfin) FROM @AUTH@.opng WHERE GUID = v_new),
                               ' na podstawie dokumentu ', v_nr, '.') AS info;
END
