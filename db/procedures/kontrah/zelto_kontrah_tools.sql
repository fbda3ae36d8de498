CREATE OR REPLACE PROCEDURE zelto_kontrah_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255),
                                                IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Tools of the counterparty register, each only in a logged session:
  -- 'INIT' prepares a merge: @result is emptied.
  -- 'SCAL.guid' (p1 the source GUID, p2 the target GUID) replaces the source
  --   by the target: every column kontrah_merge_columns lists moves from the
  --   source to the target, in one transaction, and the source is marked
  --   deleted; two activity-log entries (place 1000) name both. Needs level 5
  --   of "kontrah|poziom" and no open transaction of the caller. A merge that
  --   cannot be done changes nothing and says why in @result (empty after a
  --   merge): a source or target missing or deleted, the same counterparty
  --   twice, different NIPs, a document edit copy naming the source.
  -- 'USTAW.pole' (p1 katcol0..katcol4 or treenode, p2 the value),
  -- 'USTAW.akwizytor' (p1 the acquirer's GUID or empty),
  -- 'USTAW.nast_kontakt' (p1 a date yyyy-mm-dd),
  -- 'USTAW.odpowiada' (p1 the login of a program user)
  --   write the value into every counterparty of the session table
  --   (tmp_Akwizytor for the acquirer, tmp_k for the others; its GUID
  --   column) in one statement, with one activity-log entry per
  --   counterparty; answer one row, ile, the number of counterparties set.
  --   Need level 4 of "kontrah|poziom".
  -- p3 to p6 are not used.
proc: BEGIN
  DECLARE v_src VARCHAR(38) DEFAULT LEFT(TRIM(IFNULL(p1, '')), 38);
  DECLARE v_tgt VARCHAR(38) DEFAULT LEFT(TRIM(IFNULL(p2, '')), 38);
  DECLARE v_src_idn, v_tgt_idn INT DEFAULT NULL;
  DECLARE v_src_nip, v_tgt_nip VARCHAR(20);
  DECLARE v_src_symbol, v_tgt_symbol VARCHAR(38);
  DECLARE v_src_del, v_tgt_del INT DEFAULT 0;
  DECLARE v_table, v_column, v_kind VARCHAR(200);
  DECLARE v_unique INT DEFAULT 0;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_col VARCHAR(64);
  DECLARE v_info VARCHAR(250);
  DECLARE v_ile INT DEFAULT 0;
  DECLARE v_date DATE;
  DECLARE c_columns CURSOR FOR
    SELECT m.tabela, m.kolumna, m.rodzaj, m.unikalny
      FROM kontrah_merge_columns m
      JOIN information_schema.COLUMNS c
        ON c.TABLE_SCHEMA = DATABASE() AND c.TABLE_NAME = m.tabela AND c.COLUMN_NAME = m.kolumna
     WHERE m.rodzaj IN ('GUID', 'IDN', 'EDYCJA')
     -- The pairs' payer moves before the documents' (a document keeps the
     -- payer its pairs name).
     ORDER BY FIELD(m.rodzaj, 'EDYCJA', 'GUID', 'IDN'), m.tabela <> 'rozrach', m.tabela, m.kolumna;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;

  IF p_action = 'INIT' THEN
    SET @result = NULL;
    LEAVE proc;
  END IF;

  IF p_action = 'SCAL.guid' THEN
    CALL _sys_check_right('kontrah|poziom', 5);
    IF @@in_transaction <> 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Scalenia kontrahentów nie można wykonać w otwartej transakcji.';
    END IF;
    SET @result = '';
    BEGIN
      -- Any error undoes the whole merge and reaches the caller.
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      SET v_done = 0;
      SELECT idn, nip, symbol, deleted INTO v_src_idn, v_src_nip, v_src_symbol, v_src_del
        FROM kontrah WHERE GUID = v_src FOR UPDATE;
      SET v_done = 0;
      SELECT idn, nip, symbol, deleted INTO v_tgt_idn, v_tgt_nip, v_tgt_symbol, v_tgt_del
        FROM kontrah WHERE GUID = v_tgt FOR UPDATE;
      SET v_done = 0;
      SET @result = CASE
        WHEN v_src_idn IS NULL OR v_src_del <> 0 THEN 'Scalany kontrahent nie istnieje lub został już usunięty.'
        WHEN v_tgt_idn IS NULL OR v_tgt_del <> 0 THEN 'Wybrany kontrahent nie istnieje lub został usunięty.'
        WHEN v_src = v_tgt THEN 'Nie można scalić kontrahenta z nim samym.'
        WHEN REPLACE(REPLACE(v_src_nip, '-', ''), ' ', '') <> REPLACE(REPLACE(v_tgt_nip, '-', ''), ' ', '')
          OR TRIM(v_src_nip) = '' THEN 'Scalić można tylko kontrahentów o tym samym numerze NIP.'
        ELSE '' END;
      IF @result <> '' THEN
        ROLLBACK;
        LEAVE proc;
      END IF;

      SET @_kontrah_merge_src = v_src, @_kontrah_merge_tgt = v_tgt,
          @_kontrah_merge_src_idn = v_src_idn, @_kontrah_merge_tgt_idn = v_tgt_idn;
      OPEN c_columns;
      columns_loop: LOOP
        FETCH c_columns INTO v_table, v_column, v_kind, v_unique;
        IF v_done THEN
          LEAVE columns_loop;
        END IF;
        -- Names come from the catalogue (joined above), quoted as identifiers.
        SET v_table = CONCAT('`', REPLACE(v_table, '`', '``'), '`'), v_column = CONCAT('`', REPLACE(v_column, '`', '``'), '`');
        IF v_kind = 'EDYCJA' THEN
          SET @_kontrah_merge_sql = CONCAT('SELECT COUNT(*) INTO @_kontrah_merge_found FROM ', v_table, ' WHERE ',
                                           v_column, ' = ? LIMIT 1');
          PREPARE _kontrah_merge FROM @_kontrah_merge_sql;
          IF LOWER(v_column) IN ('`kontridn`', '`idn_kontrah`') THEN
            EXECUTE _kontrah_merge USING @_kontrah_merge_src_idn;
          ELSE
            EXECUTE _kontrah_merge USING @_kontrah_merge_src;
          END IF;
          DEALLOCATE PREPARE _kontrah_merge;
          IF @_kontrah_merge_found > 0 THEN
            SET @result = 'Dokument tego kontrahenta jest właśnie edytowany. Zakończ jego edycję i spróbuj ponownie.';
            CLOSE c_columns;
            ROLLBACK;
            LEAVE proc;
          END IF;
        ELSEIF v_kind = 'IDN' THEN
          SET @_kontrah_merge_sql = CONCAT('UPDATE ', v_table, ' SET ', v_column, ' = ? WHERE ', v_column, ' = ?');
          PREPARE _kontrah_merge FROM @_kontrah_merge_sql;
          EXECUTE _kontrah_merge USING @_kontrah_merge_tgt_idn, @_kontrah_merge_src_idn;
          DEALLOCATE PREPARE _kontrah_merge;
        ELSE
          -- A row that would repeat one of the target's under a unique key
          -- stays behind on the first statement and is dropped by the second.
          SET @_kontrah_merge_sql = CONCAT('UPDATE ', IF(v_unique <> 0, 'IGNORE ', ''), v_table, ' SET ', v_column,
                                           ' = ? WHERE ', v_column, ' = ?');
          PREPARE _kontrah_merge FROM @_kontrah_merge_sql;
          EXECUTE _kontrah_merge USING @_kontrah_merge_tgt, @_kontrah_merge_src;
          DEALLOCATE PREPARE _kontrah_merge;
          IF v_unique <> 0 THEN
            SET @_kontrah_merge_sql = CONCAT('DELETE FROM ', v_table, ' WHERE ', v_column, ' = ?');
            PREPARE _kontrah_merge FROM @_kontrah_merge_sql;
            EXECUTE _kontrah_merge USING @_kontrah_merge_src;
            DEALLOCATE PREPARE _kontrah_merge;
          END IF;
          SET @_kontrah_merge_sql = CONCAT('SELECT COUNT(*) INTO @_kontrah_merge_found FROM ', v_table, ' WHERE ',
                                           v_column, ' = ? LIMIT 1');
          PREPARE _kontrah_merge FROM @_kontrah_merge_sql;
          EXECUTE _kontrah_merge USING @_kontrah_merge_src;
          DEALLOCATE PREPARE _kontrah_merge;
          IF @_kontrah_merge_found > 0 THEN
            SET v_info = CONCAT('Nie udało się przenieść pozycji kontrahenta (', v_table, '.', v_column, ').');
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_info;
          END IF;
        END IF;
      END LOOP;
      CLOSE c_columns;
      -- A link between the two counterparties became a link of the target
      -- with itself.
      DELETE FROM kontrah_self_links WHERE kontrGUID_A = v_tgt AND kontrGUID_B = v_tgt;
      UPDATE kontrah SET deleted = 1 WHERE GUID = v_src;
      SET v_info = LEFT(CONCAT('Scalenie kontrahentów: "', v_src_symbol, '" zastąpiony przez "', v_tgt_symbol, '"'), 250);
      INSERT INTO `log` (miejsce, czynnosc, info, GUIDlink, table_link)
      VALUES (1000, 4, v_info, v_src, 'kontrah'), (1000, 3, v_info, v_tgt, 'kontrah');
      COMMIT;
      SET @_kontrah_merge_src = NULL, @_kontrah_merge_tgt = NULL, @_kontrah_merge_src_idn = NULL,
          @_kontrah_merge_tgt_idn = NULL, @_kontrah_merge_sql = NULL, @_kontrah_merge_found = NULL;
    END;
    LEAVE proc;
  END IF;

  IF p_action IN ('USTAW.pole', 'USTAW.akwizytor', 'USTAW.nast_kontakt', 'USTAW.odpowiada') THEN
    CALL _sys_check_right('kontrah|poziom', 4);
    IF p_action = 'USTAW.pole' THEN
      -- The column's name comes from this list only.
      SET v_col = CASE LOWER(IFNULL(p1, ''))
        WHEN 'katcol0' THEN 'katcol0' WHEN 'katcol1' THEN 'katcol1' WHEN 'katcol2' THEN 'katcol2'
        WHEN 'katcol3' THEN 'katcol3' WHEN 'katcol4' THEN 'katcol4' WHEN 'treenode' THEN 'treenode' ELSE NULL END;
      IF v_col IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tej kolumny nie można zmieniać zbiorczo.';
      END IF;
      IF v_col <> 'treenode' AND IFNULL(p2, '') NOT REGEXP '^-?[0-9]{1,9}$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wartość tej kolumny musi być liczbą całkowitą.';
      END IF;
      IF v_col = 'treenode' AND CHAR_LENGTH(IFNULL(p2, '')) > 150 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wartość jest za długa.';
      END IF;
      SET v_info = 'Ustawienie hurtowe: przypisz katcol w widoku';
    ELSEIF p_action = 'USTAW.akwizytor' THEN
      SET v_col = 'akwizytorGUID';
      IF v_src <> '' AND NOT EXISTS (SELECT 1 FROM kontrah WHERE GUID = v_src AND deleted = 0) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego akwizytora.';
      END IF;
      SET p2 = v_src, v_info = 'Zmiana akwizytora dla zaznaczonych';
    ELSEIF p_action = 'USTAW.nast_kontakt' THEN
      SET v_col = 'nast_kontakt';
      SET v_date = IF(IFNULL(p1, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', STR_TO_DATE(p1, '%Y-%m-%d'), NULL);
      IF v_date IS NULL OR DATE_FORMAT(v_date, '%Y-%m-%d') <> p1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna data następnego kontaktu.';
      END IF;
      SET p2 = p1, v_info = 'Zmiana daty nast. kontaktu dla zaznaczonych';
    ELSE
      SET v_col = 'odpowiada';
      IF CHAR_LENGTH(IFNULL(p1, '')) > 20 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny login osoby odpowiedzialnej.';
      END IF;
      SET p2 = IFNULL(p1, ''), v_info = 'Przypisanie osoby odpowiedzialnej';
    END IF;
    SET @_kontrah_set_value = IFNULL(p2, ''), @_kontrah_set_info = v_info;
    IF p_action = 'USTAW.akwizytor' THEN
      SELECT COUNT(*) INTO v_ile FROM kontrah K JOIN tmp_Akwizytor T ON T.GUID = K.GUID;
      SET @_kontrah_set_sql = 'UPDATE kontrah K JOIN tmp_Akwizytor T ON T.GUID = K.GUID SET K.akwizytorGUID = ?';
      SET @_kontrah_log_sql = CONCAT('INSERT INTO `log` (miejsce, czynnosc, info, GUIDlink, table_link) ',
                                     'SELECT 1000, 3, ?, K.GUID, ''kontrah'' FROM kontrah K JOIN tmp_Akwizytor T ON T.GUID = K.GUID');
    ELSE
      SELECT COUNT(*) INTO v_ile FROM kontrah K JOIN tmp_k T ON T.GUID = K.GUID;
      SET @_kontrah_set_sql = CONCAT('UPDATE kontrah K JOIN tmp_k T ON T.GUID = K.GUID SET K.`', v_col, '` = ?');
      SET @_kontrah_log_sql = CONCAT('INSERT INTO `log` (miejsce, czynnosc, info, GUIDlink, table_link) ',
                                     'SELECT 1000, 3, ?, K.GUID, ''kontrah'' FROM kontrah K JOIN tmp_k T ON T.GUID = K.GUID');
    END IF;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        IF @_kontrah_set_own THEN
          ROLLBACK;
        END IF;
        RESIGNAL;
      END;
      -- The change and its entries go together; inside the caller's own
      -- transaction they are part of it.
      SET @_kontrah_set_own = (@@in_transaction = 0);
      IF @_kontrah_set_own THEN
        START TRANSACTION;
      END IF;
      PREPARE _kontrah_set FROM @_kontrah_set_sql;
      EXECUTE _kontrah_set USING @_kontrah_set_value;
      DEALLOCATE PREPARE _kontrah_set;
      PREPARE _kontrah_set FROM @_kontrah_log_sql;
      EXECUTE _kontrah_set USING @_kontrah_set_info;
      DEALLOCATE PREPARE _kontrah_set;
      IF @_kontrah_set_own THEN
        COMMIT;
      END IF;
    END;
    SET @_kontrah_set_value = NULL, @_kontrah_set_info = NULL, @_kontrah_set_sql = NULL, @_kontrah_log_sql = NULL,
        @_kontrah_set_own = NULL;
    SELECT v_ile AS ile;
    LEAVE proc;
  END IF;

  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_kontrah_tools: nieznana operacja.';
END
