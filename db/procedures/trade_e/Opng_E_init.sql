CREATE OR REPLACE PROCEDURE Opng_E_init(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p_login VARCHAR(255),
                                        IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The start of a document's edit copy; its messages are the 'handle.init'
  -- rows of this session (_ng_e_rec_msg_select).
  --   'Check.before.handle': tells about a copy the document already has: an
  --     open session's (ReadOnly, who edits it), one the same person left in
  --     an ended session (Stop + Ask: apply those changes now?), another
  --     person's left in an ended session (Clear + Ask: drop it?);
  --   'EDIT': copies the document (header, positions, VAT table) into the
  --     edit tables for this session; 'INSERT': makes the copy of a new
  --     document with the GUID. A copy this session holds already is kept; a
  --     copy of another session makes the start read-only.
  -- The user is the logon session of the connection; p_login is not read.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_person VARCHAR(38);
  DECLARE v_login VARCHAR(64);
  DECLARE v_owner BIGINT DEFAULT NULL;
  DECLARE v_owner_person VARCHAR(38);
  DECLARE v_owner_login VARCHAR(64);
  DECLARE v_started DATETIME;
  DECLARE v_idn INT DEFAULT NULL;
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_guid IS NULL OR p_guid NOT REGEXP '^\\{[0-9A-Za-z-]{1,36}\\}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator dokumentu.';
  END IF;
  IF p_action NOT IN ('Check.before.handle', 'EDIT', 'INSERT') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Opng_E_init: nieznana akcja.';
  END IF;
  SELECT osobaGUID, login INTO v_person, v_login FROM @AUTH@._db_logons WHERE idn = v_session;
  DELETE FROM @AUTH@._ng_e_msg WHERE session_idn = v_session AND GUID = p_guid AND event = 'handle.init';
  SELECT session_idn, osobaGUID, login, started_at INTO v_owner, v_owner_person, v_owner_login, v_started
    FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;

  IF p_action = 'Check.before.handle' THEN
    IF v_owner IS NOT NULL AND v_owner <> v_session THEN
      IF _ng_e_session_alive(v_owner) THEN
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'ReadOnly', 'Warning',
          CONCAT('Dokument jest edytowany przez użytkownika ', v_owner_login, ' od ', DATE_FORMAT(v_started, '%Y-%m-%d %H:%i'),
                 '.\r\nZostanie otwarty tylko do odczytu.'));
      ELSEIF v_owner_person = v_person THEN
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Ask',
          CONCAT('Dokument ma niezapisane zmiany z Twojej poprzedniej sesji programu (od ',
                 DATE_FORMAT(v_started, '%Y-%m-%d %H:%i'), ').\r\nCzy zapisać je teraz?'));
      ELSE
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'Clear', 'Ask',
          CONCAT('Dokument ma niezapisaną kopię edycyjną użytkownika ', v_owner_login,
                 ' z zakończonej sesji programu (od ', DATE_FORMAT(v_started, '%Y-%m-%d %H:%i'),
                 ').\r\nCzy usunąć tę kopię i edytować dokument?'));
      END IF;
    END IF;
  ELSEIF v_owner IS NOT NULL THEN
    IF v_owner <> v_session THEN
      CALL _ng_e_msg_add(p_guid, 'handle.init', 'ReadOnly', 'Warning',
        CONCAT('Dokument jest edytowany przez użytkownika ', v_owner_login, '.\r\nZostanie otwarty tylko do odczytu.'));
    ELSE
      -- The session's own copy: this connection writes its rows from now on.
      REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn, owner_key)
        VALUES (CONNECTION_ID(), p_guid, v_session, _ng_e_owner_key());
    END IF;
  ELSE
    CALL _ng_e_no_transaction();
    IF p_action = 'EDIT' THEN
      SELECT idn INTO v_idn FROM @AUTH@.opng WHERE GUID = p_guid AND deleted = 0 LIMIT 1;
      IF v_idn IS NULL THEN
        CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Error', 'Nie znaleziono dokumentu do edycji.');
      END IF;
    ELSEIF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_guid) THEN
      CALL _ng_e_msg_add(p_guid, 'handle.init', 'Stop', 'Error', 'Dokument o tym identyfikatorze już istnieje.');
      SET p_action = '';
    END IF;
    IF p_action = 'INSERT' OR v_idn IS NOT NULL THEN
      BEGIN
      -- The handler rolls back this procedure's own transaction only.
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        SET @ng_e_bulk = NULL;
        ROLLBACK;
        RESIGNAL;
      END;
      SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
      START TRANSACTION;
      INSERT INTO @AUTH@._ng_e_copies (GUID, session_idn, osobaGUID, login, handle_oper, started_at)
        VALUES (p_guid, v_session, v_person, v_login, p_action, _sys_now());
      -- This connection writes the copy's rows that follow.
      REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn, owner_key)
        VALUES (CONNECTION_ID(), p_guid, v_session, _ng_e_owner_key());
      -- Leftovers of an earlier copy of the GUID (a dropped copy leaves none).
      DELETE FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid;
      DELETE FROM @AUTH@.oppo_instancje_e WHERE IdnOper_e = p_guid;
      DELETE FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid;
      IF EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e WHERE IdnOper_e = p_guid) THEN
        DELETE FROM @AUTH@.oppo_grp_e WHERE IdnOper_e = p_guid;
      END IF;
      DELETE FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid;
      DELETE FROM @AUTH@.opng_e WHERE GUID = p_guid;
      IF p_action = 'EDIT' THEN
        CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.opng_e (', _ng_e_cols('opng', 'opng_e', 'list', ''), ') SELECT ',
                               _ng_e_cols('opng', 'opng_e', 'src', ''), ' FROM @AUTH@.opng s WHERE s.idn = ?i'), p_guid, v_idn);
        SET @ng_e_bulk = 1;
        -- Its own positions, then those of the warehouse documents it took over.
        CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.oppo_e (', _ng_e_cols('oppo', 'oppo_e', 'list', 'idnoper,IdnWZ,ng_e_dirty'),
                               ', idnoper, IdnWZ, IdnOper_e, ng_e_dirty, ng_e_vat_dirty, e_vat_id, e_net, e_vat, ',
                               'e_brt, e_netwal) SELECT ', _ng_e_cols('oppo', 'oppo_e', 'src', 'idnoper,IdnWZ,ng_e_dirty'),
                               ', s.GUIDNg, s.idnwz_guid, ?g, 0, 0, s.idnvat, s.wartnet, s.wartvat, s.wartbrt, s.wartnetWal',
                               ' FROM @AUTH@.oppo s WHERE s.GUIDNg = ?g AND s.GUIDNg <> ''''',
                               ' AND s.deleted = 0 ORDER BY s.lp'), p_guid, v_idn);
        CALL _ng_e_exec(CONCAT('INSERT INTO @AUTH@.oppo_e (', _ng_e_cols('oppo', 'oppo_e', 'list', 'idnoper,IdnWZ,ng_e_dirty'),
                               ', idnoper, IdnWZ, IdnOper_e, ng_e_dirty, ng_e_vat_dirty, e_vat_id, e_net, e_vat, ',
                               'e_brt, e_netwal) SELECT ', _ng_e_cols('oppo', 'oppo_e', 'src', 'idnoper,IdnWZ,ng_e_dirty'),
                               ', s.GUIDNg, s.idnwz_guid, ?g, 0, 0, s.idnvat, s.wartnet, s.wartvat, s.wartbrt, s.wartnetWal',
                               ' FROM @AUTH@.oppo s WHERE s.idnwz_guid = ?g AND s.GUIDNg <> ?g AND s.GUIDNg <> ''''',
                               ' AND s.deleted = 0 ORDER BY s.GUIDNg, s.lp'), p_guid, v_idn);
        SET @ng_e_bulk = NULL;
        -- Its groups of positions.
        IF EXISTS (SELECT 1 FROM @AUTH@.oppo_grp WHERE GUIDNg = p_guid) THEN
          INSERT INTO @AUTH@.oppo_grp_e (GUID, IdnOper_e, lead_GUID, TowrSymb, TowrNazwa, ilosc, Jednostka)
            SELECT GUID, p_guid, lead_GUID, TowrSymb, TowrNazwa, ilosc, Jednostka FROM @AUTH@.oppo_grp WHERE GUIDNg = p_guid;
        END IF;
      ELSE
        INSERT IGNORE INTO @AUTH@.ng_e_rec (GUID, handle_oper) VALUES (p_guid, 'INSERT');
        -- A new document belongs to the person's user group, as the
        -- register's group rule reads it; a kind with a settlement side
        -- makes it subject to settlement, at the settlement rate 1.
        INSERT INTO @AUTH@.opng_e (GUID, idn, rodzaj, datawystaw, datasprzed, datawplywu, osobaGUID, CreatorGUID, tymczasowa,
                                   nrdokfin, nrdokmag, kurs, ugrpGUID, rozrachunek, kurs_rozliczen)
          SELECT p_guid, 0, IF(r.rodzaj >= 0, r.rodzaj, 0), DATE(_sys_now()), DATE(_sys_now()), DATE(_sys_now()),
                 v_person, v_person, r.i_tymczasowa, '', '', 1,
                 IFNULL((SELECT o.ugrpGUID FROM @AUTH@.osoby o WHERE o.GUID = v_person ORDER BY o.idn LIMIT 1), ''),
                 IFNULL((SELECT k.strona_rozrach <> 0 FROM @AUTH@._opng_kinds k
                          WHERE k.rodzaj = IF(r.rodzaj >= 0, r.rodzaj, 0)), 0), 1
            FROM @AUTH@.ng_e_rec r WHERE r.GUID = p_guid;
      END IF;
      CALL _ng_e_totals(p_guid, 1);
      -- A stored correction's rows: what its positions corrected, as it was
      -- before it and as it makes them.
      IF p_action = 'EDIT' AND EXISTS (SELECT 1 FROM @AUTH@.opng WHERE idn = v_idn AND rodzaj_typ = 1 AND korektaGUID <> '') THEN
        CALL _ng_e_corr_fill(p_guid, (SELECT korektaGUID FROM @AUTH@.opng WHERE idn = v_idn));
      END IF;
      -- A document saved with a typed VAT table (blokada_przeliczenia_tab_vat
      -- 1) keeps it: its rows are typed in PLN (Fixed 2) as the header's
      -- VAT-table columns hold them, in currency at the document's rate.
      IF p_action = 'EDIT' AND EXISTS (SELECT 1 FROM @AUTH@.opng WHERE idn = v_idn AND blokada_przeliczenia_tab_vat = 1) THEN
        UPDATE @AUTH@.opng_vat_e SET netto = 0, vat = 0, brutto = 0, NettoWal = 0, VatWal = 0, BruttoWal = 0, Fixed = 2
         WHERE IdnOper_e = p_guid;
        INSERT INTO @AUTH@.opng_vat_e (IdnOper_e, idnvat, bucket, stawka, netto, vat, NettoWal, VatWal, BruttoWal, Fixed)
          SELECT p_guid, b.id, b.bucket, _ng_e_vat_rate(b.id), b.n, b.v,
                 IF(h.waluta = 0, b.n, _po_e_r(b.n / IF(h.kurs > 0, h.kurs, 1), 2)),
                 IF(h.waluta = 0, b.v, _po_e_r(b.v / IF(h.kurs > 0, h.kurs, 1), 2)),
                 IF(h.waluta = 0, b.n + b.v, _po_e_r(b.n / IF(h.kurs > 0, h.kurs, 1), 2)
                                           + _po_e_r(b.v / IF(h.kurs > 0, h.kurs, 1), 2)), 2
            FROM (SELECT 0 AS bucket, 0 AS id, tabwartnetto1 AS n, tabwartvat1 AS v FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 1, 1, tabwartnetto2, tabwartvat2 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 2, 4, tabwartnetto3, tabwartvat3 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 3, 5, tabwartnetto4, tabwartvat4 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 4, 2, tabwartnetto5, tabwartbrutto5 - tabwartnetto5 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 5, 3, tabwartnetto6, tabwartbrutto6 - tabwartnetto6 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 6, 6, tabwartnetto7, tabwartvat7 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 7, 7, tabwartnetto8, tabwartvat8 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 8, 8, tabwartnetto9, tabwartvat9 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 9, 15, tabwartnetto10, tabwartvat10 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 10, 16, tabwartnetto11, tabwartvat11 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 11, 17, tabwartnetto12, tabwartvat12 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 12, 18, tabwartnetto13, tabwartbrutto13 - tabwartnetto13 FROM @AUTH@.opng WHERE idn = v_idn
                  UNION ALL SELECT 13, 19, tabwartnetto14, tabwartbrutto14 - tabwartnetto14 FROM @AUTH@.opng WHERE idn = v_idn) b
            JOIN @AUTH@.opng_e h ON h.GUID = p_guid
           WHERE b.n <> 0 OR b.v <> 0
          ON DUPLICATE KEY UPDATE netto = VALUES(netto), vat = VALUES(vat), NettoWal = VALUES(NettoWal),
                                  VatWal = VALUES(VatWal), BruttoWal = VALUES(BruttoWal), Fixed = 2;
        CALL _ng_e_totals(p_guid, 0);
      END IF;
      COMMIT;
      END;
    END IF;
  END IF;
END
