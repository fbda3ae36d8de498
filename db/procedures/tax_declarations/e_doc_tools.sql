CREATE OR REPLACE PROCEDURE e_doc_tools(IN p_action VARCHAR(60), IN p1 VARCHAR(100), IN p2 LONGTEXT CHARACTER SET utf8mb4,
                                        IN p3 VARCHAR(100), IN p4 VARCHAR(100), IN p5 TEXT CHARACTER SET utf8mb4,
                                        IN p6 VARCHAR(100), IN p7 VARCHAR(100), IN p8 VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The steps of the declarations' e-documents the wizards call:
  --  't_src_e_doc_ng.prepare.from.any.tb' (p3 wizard action, p4 declaration
  --    table, p5 its marked-rows table "tb_" + table): the session's
  --    t_src_doc, the candidates among the marked declarations for that
  --    action (checked 1);
  --  't_src_e_doc_ng.after.apply': the marks are 0 or 1 from now on;
  --  't_src_e_doc_ng.zaznaczone.prepare.doc' (p3 action): t_e_doc_ng, the
  --    e-documents of the checked candidates (made, with status '', for a
  --    generation of a declaration that has none), and t_e_doc_po, their
  --    latest version of each mode;
  --  'e_doc_po.insert.or.edit' (p1 e-document, p2 text, p3 action and p4
  --    state, or p3 '' with p4 action and p5 state): a disk write is logged;
  --    the signed text becomes the "SIGN" version; state "UPO" stores the
  --    receipt ("GET_RESPOND") of a sent document and its status "UPO";
  --  'add.log' (p1, p3 action, p4 new status "SENT" or '', p5 description,
  --    p6 reference number, p7 the gateway's status): a history row; "SENT"
  --    for a document that has what a send needs and no receipt yet;
  --  'show_related_file' (p1 history row): the text of the version its step
  --    stored or wrote out, as the column Content;
  --  'drop.unsent.versions' (p1 a declaration's GUID): the versions of its
  --    e-documents that were generated or signed but not sent (status
  --    CREATE or SIGN) are dropped and the status emptied, so that a changed
  --    declaration is generated again;
  --  'assign.upo' (p1 a JPK_V7 declaration's GUID, p2 the receipt's number
  --    that came by mail): the number on one line (line breaks become
  --    spaces, runs of spaces one) is the declaration's DocumentID, and a
  --    history row of its e-document (0 without one) says who set it; the
  --    user's name is the session person's, as the server knows it.
  -- Each call is whole or absent (its own transaction, or a savepoint inside
  -- the caller's). Tables are read through the guarded names; the only
  -- table names taken from the caller are checked against the declaration
  -- tables.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_person VARCHAR(38) DEFAULT IFNULL(_sys_session_person(), '');
  DECLARE v_idn INT DEFAULT 0;
  DECLARE v_status VARCHAR(20);
  DECLARE v_src VARCHAR(38);
  DECLARE v_process VARCHAR(30);
  DECLARE v_state VARCHAR(30);
  DECLARE v_po INT DEFAULT 0;
  DECLARE v_jpk INT DEFAULT 0;
  DECLARE v_now DATETIME DEFAULT _sys_now();
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT e_doc_tools_sp;
    END IF;
    RESIGNAL;
  END;

  IF _sys_program_account() AND _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;

  IF p_action = 't_src_e_doc_ng.prepare.from.any.tb' THEN
    IF p4 NOT IN ('zelto_dekl_vat7', 'zelto_dekl_jpkv7', 'zelto_dekl_vat27', 'zelto_dekl_vat_ue', 'zelto_dekl_cit',
                  'zelto_dekl_cit_st') OR p5 <> LEFT(CONCAT('tb_', p4), 32) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany rodzaj deklaracji.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_src_doc;
    CREATE TEMPORARY TABLE t_src_doc (
      guid VARCHAR(38) NOT NULL PRIMARY KEY,
      Checked INT NOT NULL DEFAULT 1,
      Rok INT NOT NULL DEFAULT 0,
      Miesiac INT NOT NULL DEFAULT 0,
      src_no VARCHAR(60) NOT NULL DEFAULT '',
      status VARCHAR(20) NOT NULL DEFAULT ''
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    -- The marked GUIDs, copied first: the marked-rows table is the session's
    -- own and may be of any shape.
    DROP TEMPORARY TABLE IF EXISTS t_src_marked;
    CREATE TEMPORARY TABLE t_src_marked (guid VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=MEMORY
      DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    SET @e_doc_sql = CONCAT('INSERT IGNORE INTO t_src_marked (guid) SELECT LEFT(CAST(GUID AS CHAR), 38) FROM `', p5, '`');
    PREPARE st FROM @e_doc_sql; EXECUTE st; DEALLOCATE PREPARE st;
    SET @e_doc_sql = CONCAT(
      'INSERT INTO t_src_doc (guid, Checked, Rok, Miesiac, src_no, status) ',
      'SELECT v.GUID, 1, v.rok, v.miesiac, ',
      IF(p4 IN ('zelto_dekl_cit', 'zelto_dekl_cit_st'), 'CONCAT(v.rok, '' r.'')',
         'CONCAT(LPAD(v.miesiac, 2, ''0''), ''/'', v.rok)'),
      ', IFNULL(n.status, '''') FROM @AUTH@.', p4, ' v JOIN t_src_marked m ON m.guid = v.GUID ',
      'LEFT JOIN @AUTH@.e_doc_ng n ON n.Src_GUID = v.GUID WHERE ',
      IF(p4 IN ('zelto_dekl_jpkv7', 'zelto_dekl_vat7', 'zelto_dekl_vat27', 'zelto_dekl_vat_ue', 'zelto_dekl_cit',
                'zelto_dekl_cit_st'), 'v.deleted = 0 AND ', ''),
      CASE p3
        WHEN 'CREATE_XML' THEN '1'
        WHEN 'SAVE_ORIG_TO_FILE' THEN 'EXISTS (SELECT 1 FROM @AUTH@.e_doc_po o WHERE o.idnNg = n.idn AND o.`Mode` IN (''ORYG'', ''''))'
        WHEN 'CHECK_XML_FILE' THEN 'EXISTS (SELECT 1 FROM @AUTH@.e_doc_po o WHERE o.idnNg = n.idn AND o.`Mode` IN (''ORYG'', ''''))'
        WHEN 'LOAD_SIGN_FROM_FILE' THEN 'n.status = ''CREATE'''
        WHEN 'SEND_TO' THEN 'n.status IN (''CREATE'', ''SENT'', ''CONFIRM'', ''PDF'')'
        WHEN 'GET_RESPOND' THEN 'n.status IN (''SENT'', ''CONFIRM'', ''PDF'')'
        WHEN 'PRINT_UPO' THEN 'n.status = ''UPO'''
        ELSE '0' END,
      ' ORDER BY v.rok, v.miesiac');
    PREPARE st FROM @e_doc_sql; EXECUTE st; DEALLOCATE PREPARE st;
    SET @e_doc_sql = NULL, @e_doc_table = p4;
    DROP TEMPORARY TABLE IF EXISTS t_src_marked;

  ELSEIF p_action = 't_src_e_doc_ng.after.apply' THEN
    UPDATE t_src_doc SET Checked = IF(Checked <> 0, 1, 0);

  ELSEIF p_action = 't_src_e_doc_ng.zaznaczone.prepare.doc' THEN
    IF IFNULL(@e_doc_table, '') NOT IN ('zelto_dekl_vat7', 'zelto_dekl_jpkv7', 'zelto_dekl_vat27', 'zelto_dekl_vat_ue',
                                       'zelto_dekl_cit', 'zelto_dekl_cit_st') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie przygotowano listy deklaracji.';
    END IF;
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_doc_tools_sp; END IF;
    SET v_started = 1;
    IF p3 = 'CREATE_XML' THEN
      -- The e-document of a declaration generated for the first time; its
      -- period text and file name are the server's.
      -- The marks are the session's; the periods are read from the
      -- declarations themselves.
      SET @e_doc_sql = CONCAT(
        'INSERT IGNORE INTO @AUTH@.e_doc_ng (Src_GUID, src_table, status, src_no, filename, created, LastUpdate) ',
        'SELECT v.GUID, ''', @e_doc_table, ''', '''', ',
        IF(@e_doc_table IN ('zelto_dekl_cit', 'zelto_dekl_cit_st'), 'CONCAT(v.rok, '' r.'')',
           'CONCAT(LPAD(v.miesiac, 2, ''0''), ''/'', v.rok)'), ', ',
        CASE @e_doc_table
          WHEN 'zelto_dekl_jpkv7' THEN 'CONCAT(''JPKV7_'', v.rok, ''_'', v.miesiac, ''.xml'')'
          WHEN 'zelto_dekl_vat7' THEN 'CONCAT(''VAT7_'', v.rok, ''_'', v.miesiac, ''.xml'')'
          WHEN 'zelto_dekl_vat27' THEN 'CONCAT(''VAT27_'', v.rok, ''_'', v.miesiac, ''.xml'')'
          WHEN 'zelto_dekl_vat_ue' THEN 'CONCAT(''VAT_UE_'', v.rok, ''_'', v.miesiac, ''.xml'')'
          WHEN 'zelto_dekl_cit' THEN 'CONCAT(''CIT8_'', v.rok, ''.xml'')'
          ELSE 'CONCAT(''CITST_'', v.rok, ''.xml'')' END,
        ', ?, ? FROM t_src_doc s JOIN @AUTH@.', @e_doc_table, ' v ON v.GUID = s.guid WHERE s.Checked <> 0 AND v.deleted = 0');
      SET @e_doc_now = v_now;
      PREPARE st FROM @e_doc_sql; EXECUTE st USING @e_doc_now, @e_doc_now; DEALLOCATE PREPARE st;
      SET @e_doc_sql = NULL;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_e_doc_ng;
    CREATE TEMPORARY TABLE t_e_doc_ng (
      idn INT NOT NULL PRIMARY KEY,
      Src_GUID VARCHAR(38) NOT NULL DEFAULT '',
      status VARCHAR(20) NOT NULL DEFAULT '',
      src_no VARCHAR(60) NOT NULL DEFAULT '',
      filename VARCHAR(120) NOT NULL DEFAULT '',
      Respond_No VARCHAR(100) NOT NULL DEFAULT ''
    ) DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_e_doc_ng (idn, Src_GUID, status, src_no, filename, Respond_No)
    SELECT n.idn, n.Src_GUID, n.status, n.src_no, n.filename, n.Respond_No
      FROM t_src_doc s JOIN @AUTH@.e_doc_ng n ON n.Src_GUID = s.guid
     WHERE s.Checked <> 0 AND n.src_table = @e_doc_table ORDER BY s.Rok, s.Miesiac, n.idn;
    DROP TEMPORARY TABLE IF EXISTS t_e_doc_po;
    CREATE TEMPORARY TABLE t_e_doc_po (
      idn INT NOT NULL PRIMARY KEY,
      idnNg INT NOT NULL DEFAULT 0,
      `Mode` VARCHAR(20) NOT NULL DEFAULT '',
      content LONGTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL,
      local_time DATETIME NULL,
      src_guid VARCHAR(38) NOT NULL DEFAULT '',
      KEY (idnNg, `Mode`)
    ) DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_e_doc_po (idn, idnNg, `Mode`, content, local_time, src_guid)
    SELECT o.idn, o.idnNg, o.`Mode`, o.content, o.local_time, o.src_guid
      FROM @AUTH@.e_doc_po o JOIN t_e_doc_ng t ON t.idn = o.idnNg
     WHERE o.idn = (SELECT MAX(x.idn) FROM @AUTH@.e_doc_po x WHERE x.idnNg = o.idnNg AND x.`Mode` = o.`Mode`);
    IF v_own THEN COMMIT; END IF;

  ELSEIF p_action = 'e_doc_po.insert.or.edit' THEN
    SET v_idn = CAST(p1 AS SIGNED);
    IF p3 <> '' THEN
      SET v_process = p3, v_state = p4;
    ELSE
      SET v_process = p4, v_state = p5;
    END IF;
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_doc_tools_sp; END IF;
    SET v_started = 1;
    SELECT status, Src_GUID, src_table = 'zelto_dekl_jpkv7' INTO v_status, v_src, v_jpk
      FROM @AUTH@.e_doc_ng WHERE idn = v_idn FOR UPDATE;
    IF v_src IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu elektronicznego.';
    END IF;
    IF v_state = 'UPO' THEN
      -- The receipt of a sent document; the declaration takes its number.
      IF v_status NOT IN ('SENT', 'CONFIRM', 'PDF') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Potwierdzenie UPO przyjmuje się tylko dla wysłanego dokumentu.';
      END IF;
      IF IFNULL(p2, '') = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak treści potwierdzenia UPO.';
      END IF;
      INSERT INTO @AUTH@.e_doc_po (idnNg, `Mode`, content, local_time, src_guid)
      VALUES (v_idn, 'GET_RESPOND', p2, v_now, v_src);
      SET v_po = LAST_INSERT_ID();
      UPDATE @AUTH@.e_doc_ng SET status = 'UPO', LastUpdate = v_now WHERE idn = v_idn;
      CALL _e_doc_set_document_id(v_src, (SELECT Respond_No FROM @AUTH@.e_doc_ng WHERE idn = v_idn));
    ELSEIF v_state = 'SIGN' THEN
      IF v_status <> 'CREATE' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podpisany plik przyjmuje się tylko dla wygenerowanego, niewysłanego dokumentu.';
      END IF;
      IF IFNULL(p2, '') = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podpisany plik jest pusty.';
      END IF;
      INSERT INTO @AUTH@.e_doc_po (idnNg, `Mode`, content, local_time, src_guid)
      VALUES (v_idn, 'SIGN', p2, v_now, v_src);
      SET v_po = LAST_INSERT_ID();
    ELSEIF v_process = 'SAVE_ORIG_TO_FILE' THEN
      SELECT MAX(idn) INTO v_po FROM @AUTH@.e_doc_po WHERE idnNg = v_idn AND `Mode` IN ('ORYG', '');
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany krok dokumentu elektronicznego.';
    END IF;
    INSERT INTO @AUTH@.e_doc_log (idnNg, log_time, UserGUID, `Process`, Status_Before, descr, idnPo)
    VALUES (v_idn, v_now, v_person, LEFT(v_process, 30), v_status, 'OK', IFNULL(v_po, 0));
    IF v_own THEN COMMIT; END IF;

  ELSEIF p_action = 'add.log' THEN
    SET v_idn = CAST(p1 AS SIGNED);
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_doc_tools_sp; END IF;
    SET v_started = 1;
    SELECT status, Src_GUID, src_table = 'zelto_dekl_jpkv7' INTO v_status, v_src, v_jpk
      FROM @AUTH@.e_doc_ng WHERE idn = v_idn FOR UPDATE;
    IF v_src IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu elektronicznego.';
    END IF;
    IF p4 NOT IN ('', 'SENT') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niedozwolony status dokumentu elektronicznego.';
    END IF;
    IF p4 = 'SENT' THEN
      -- A send needs the signed version (the JPK library signs the
      -- generated one itself) and no receipt yet.
      IF v_status = 'UPO' OR v_status = ''
         OR NOT EXISTS (SELECT 1 FROM @AUTH@.e_doc_po WHERE idnNg = v_idn AND `Mode` = IF(v_jpk, 'ORYG', 'SIGN')) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie może zostać oznaczony jako wysłany.';
      END IF;
      UPDATE @AUTH@.e_doc_ng SET status = 'SENT', Respond_No = LEFT(IFNULL(p6, ''), 100), LastUpdate = v_now
       WHERE idn = v_idn;
    END IF;
    INSERT INTO @AUTH@.e_doc_log (idnNg, log_time, UserGUID, `Process`, Status_Before, Respond_No, Respond_Status,
                                  Respond_Descr, descr)
    VALUES (v_idn, v_now, v_person, LEFT(IFNULL(p3, ''), 30), v_status, LEFT(IFNULL(p6, ''), 100),
            IFNULL(CAST(NULLIF(TRIM(p7), '') AS SIGNED), 0), p5, '');
    IF v_own THEN COMMIT; END IF;

  ELSEIF p_action = 'drop.unsent.versions' THEN
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_doc_tools_sp; END IF;
    SET v_started = 1;
    DELETE FROM @AUTH@.e_doc_po
     WHERE idnNg IN (SELECT idn FROM @AUTH@.e_doc_ng WHERE Src_GUID = p1 AND status IN ('CREATE', 'SIGN'));
    UPDATE @AUTH@.e_doc_ng SET status = '' WHERE Src_GUID = p1 AND status IN ('CREATE', 'SIGN');
    IF v_own THEN COMMIT; END IF;

  ELSEIF p_action = 'assign.upo' THEN
    BEGIN
      DECLARE v_ref VARCHAR(100);
      DECLARE v_text TEXT CHARACTER SET utf8mb4 DEFAULT TRIM(REPLACE(REPLACE(IFNULL(p2, ''), '\r', ' '), '\n', ' '));
      DECLARE v_name VARCHAR(200) DEFAULT '';
      WHILE LOCATE('  ', v_text) > 0 DO
        SET v_text = REPLACE(v_text, '  ', ' ');
      END WHILE;
      IF v_text = '' OR CHAR_LENGTH(v_text) > 100 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer UPO jest pusty albo dłuższy niż 100 znaków.';
      END IF;
      SET v_ref = v_text;
      IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_doc_tools_sp; END IF;
      SET v_started = 1;
      IF NOT EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_jpkv7 WHERE GUID = p1 AND deleted = 0 FOR UPDATE) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej deklaracji JPK_V7.';
      END IF;
      SELECT IFNULL(MAX(idn), 0) INTO v_idn FROM @AUTH@.e_doc_ng WHERE Src_GUID = p1;
      SELECT IFNULL(MAX(TRIM(CONCAT(IFNULL(Imie1, ''), ' ', IFNULL(Nazwisko, '')))), '') INTO v_name
        FROM @AUTH@.osoby WHERE GUID = v_person;
      UPDATE @AUTH@.zelto_dekl_jpkv7 SET DocumentID = v_ref WHERE GUID = p1;
      INSERT INTO @AUTH@.e_doc_log (idnNg, log_time, UserGUID, `Process`, Status_Before, Respond_No, Respond_Status,
                                    Respond_Descr, descr)
      VALUES (v_idn, v_now, v_person, 'GET_RESPOND', 'UPO', v_ref, 200,
              CONCAT('Ręczne dodanie NR-u UPO użytkownik ', v_name, ': ', v_ref, ' '), '');
      IF v_own THEN COMMIT; END IF;
    END;

  ELSEIF p_action = 'show_related_file' THEN
    SELECT IFNULL(o.content, '') AS Content
      FROM @AUTH@.e_doc_log l LEFT JOIN @AUTH@.e_doc_po o ON o.idn = l.idnPo
     WHERE l.idn = CAST(p1 AS SIGNED) AND l.idnPo <> 0;

  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja e_doc_tools.';
  END IF;
END
