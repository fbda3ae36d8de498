CREATE OR REPLACE PROCEDURE log_XML_convert(
  IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255), IN p3 VARCHAR(255),
  IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255), IN p7 MEDIUMTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Turns the change packet in log.info (the XML data packet of a dataset's
  -- pending changes) into logpo rows: one row per changed field with its old
  -- and new value (cut to 255 characters; Null as Null). A modified record
  -- is compared from its first to its last version; an inserted one gives
  -- its fields that hold a value, a deleted one its fields as they were.
  --   'XML2logpo.idn', idn: converts that entry;
  --   'XML2logpo.insert', miejsce, czynnosc, GUIDlink, table_link, ip,
  --     useridn, info: writes the entry and converts it when both GUIDlink
  --     and table_link are given (one call for the whole write).
  -- Only an entry written on this connection in this run of the server can
  -- be converted, and only once, so no connection can add change rows to
  -- another's entry; the log is read and written through log_entries and
  -- log_changes of the logon schema.
BEGIN
  DECLARE v_idn INT;
  DECLARE v_xml MEDIUMTEXT;
  DECLARE v_session BIGINT;
  DECLARE v_done TINYINT;
  DECLARE v_log TEXT;
  DECLARE v_entries TEXT DEFAULT ',';
  DECLARE v_rest TEXT;
  DECLARE v_row, v_prev, v_state, v_root, v_root_state INT;
  DECLARE v_fields INT;
  DECLARE v_f INT;
  DECLARE v_name VARCHAR(255);
  DECLARE v_old, v_new MEDIUMTEXT;
  DECLARE v_pos INT;
  DECLARE v_changed TEXT DEFAULT '';
  DECLARE v_meta MEDIUMTEXT;
  DECLARE v_rows MEDIUMTEXT DEFAULT '';
  DECLARE v_oldrow, v_newrow MEDIUMTEXT;

  IF p_action = 'XML2logpo.insert' THEN
    INSERT INTO @AUTH@.log_entries (miejsce, czynnosc, GUIDlink, table_link, ip, useridn, info)
      VALUES (CAST(p1 AS INT), CAST(p2 AS INT), IFNULL(p3, ''), IFNULL(p4, ''), IFNULL(p5, ''), IFNULL(p6, ''), p7);
    SET v_idn = LAST_INSERT_ID();
    IF IFNULL(p3, '') = '' OR IFNULL(p4, '') = '' THEN
      SET v_idn = NULL;
    END IF;
  ELSEIF p_action = 'XML2logpo.idn' THEN
    IF p1 IS NULL OR p1 NOT REGEXP '^[0-9]{1,10}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny numer wpisu dziennika.';
    END IF;
    SET v_idn = CAST(p1 AS INT);
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log_XML_convert: nieznana operacja.';
  END IF;

  conv: BEGIN
    IF v_idn IS NULL THEN
      LEAVE conv;
    END IF;
    SELECT info, sessionid, converted INTO v_xml, v_session, v_done FROM @AUTH@.log_entries WHERE idn = v_idn
      AND server_run = IFNULL(_sys_logon_run(), 0) FOR UPDATE;
    IF v_session IS NULL OR v_session <> CONNECTION_ID() THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wpis dziennika nie został zapisany na tym połączeniu.';
    END IF;
    IF v_done <> 0 OR IFNULL(v_xml, '') NOT LIKE '%<DATAPACKET%' THEN
      LEAVE conv;
    END IF;
    UPDATE @AUTH@.log_entries SET converted = 1 WHERE idn = v_idn;

    work: BEGIN
    -- A packet that cannot be read leaves the entry written, with a note:
    -- the entry's write must not fail (its writer would write it again).
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
      UPDATE @AUTH@.log_entries SET Info_View = 'Nie udało się odczytać pakietu zmian.' WHERE idn = v_idn;

    -- The field list alone, read once.
    SET v_meta = SUBSTRING(v_xml, LOCATE('<METADATA>', v_xml),
                           LOCATE('</METADATA>', v_xml) - LOCATE('<METADATA>', v_xml) + 11);
    SET v_fields = ExtractValue(v_meta, 'count(/METADATA/FIELDS/FIELD)');
    SET v_log = TRIM(ExtractValue(v_xml, '/DATAPACKET/METADATA/PARAMS/@CHANGE_LOG'));
    IF v_log NOT REGEXP '^[0-9]+( +[0-9]+)*$' THEN
      LEAVE work;
    END IF;
    -- The change log as ",row:previous:state," entries.
    SET v_rest = CONCAT(REGEXP_REPLACE(v_log, ' +', ' '), ' ');
    WHILE v_rest <> '' DO
      SET v_row = CAST(SUBSTRING_INDEX(v_rest, ' ', 1) AS INT);
      SET v_rest = SUBSTRING(v_rest, LOCATE(' ', v_rest) + 1);
      SET v_prev = CAST(SUBSTRING_INDEX(v_rest, ' ', 1) AS INT);
      SET v_rest = SUBSTRING(v_rest, LOCATE(' ', v_rest) + 1);
      SET v_state = CAST(SUBSTRING_INDEX(v_rest, ' ', 1) AS INT);
      SET v_rest = SUBSTRING(v_rest, LOCATE(' ', v_rest) + 1);
      SET v_entries = CONCAT(v_entries, IFNULL(v_row, 0), ':', IFNULL(v_prev, 0), ':', IFNULL(v_state, 0), ',');
    END WHILE;

    SET v_rest = SUBSTRING(v_entries, 2);
    entries: WHILE v_rest <> '' DO
      SET v_row = CAST(SUBSTRING_INDEX(v_rest, ':', 1) AS INT);
      SET v_prev = CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(SUBSTRING_INDEX(v_rest, ',', 1), ':', 2), ':', -1) AS INT);
      SET v_state = CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(v_rest, ',', 1), ':', -1) AS INT);
      SET v_rest = SUBSTRING(v_rest, LOCATE(',', v_rest) + 1);
      -- Only the last version of a record counts.
      IF LOCATE(CONCAT(':', v_row, ':'), v_entries) > 0 THEN
        ITERATE entries;
      END IF;
      -- Its first version: back along the previous versions.
      SET v_root = v_prev;
      SET v_pos = LOCATE(CONCAT(',', v_root, ':'), v_entries);
      WHILE v_root > 0 AND v_pos > 0 DO
        SET v_root = CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(SUBSTRING_INDEX(SUBSTRING(v_entries, v_pos + 1), ',', 1), ':', 2),
                                          ':', -1) AS INT);
        SET v_pos = LOCATE(CONCAT(',', v_root, ':'), v_entries);
      END WHILE;
      SET v_root_state = IF(v_state = 4 OR v_root = 0, 4,
        CAST(ExtractValue(v_xml, CONCAT('/DATAPACKET/ROWDATA/ROW[', v_root, ']/@RowState')) AS INT));
      IF v_state = 2 THEN
        SET v_root = v_row, v_root_state = 1;
      END IF;
      SET v_oldrow = IF(v_root_state = 4, '<ROW/>', IFNULL(_log_xml_row(v_xml, v_root), '<ROW/>'));
      SET v_newrow = IF(v_state = 2, '<ROW/>', IFNULL(_log_xml_row(v_xml, v_row), '<ROW/>'));
      SET v_f = 1;
      WHILE v_f <= v_fields DO
        SET v_name = ExtractValue(v_meta, CONCAT('/METADATA/FIELDS/FIELD[', v_f, ']/@attrname'));
        -- A name the packet writes as itself (others are coded in the row).
        IF v_name REGEXP '^[A-Za-z][A-Za-z0-9_.-]*$' AND v_name <> 'RowState' AND LOCATE('_x', v_name) = 0
           AND CHAR_LENGTH(v_name) <= 50 THEN
          SET v_old = NULL, v_new = NULL;
          IF ExtractValue(v_oldrow, CONCAT('count(/ROW/@', v_name, ')')) > 0 THEN
            SET v_old = _log_xml_text(ExtractValue(v_oldrow, CONCAT('/ROW/@', v_name)));
          END IF;
          IF ExtractValue(v_newrow, CONCAT('count(/ROW/@', v_name, ')')) > 0 THEN
            SET v_new = _log_xml_text(ExtractValue(v_newrow, CONCAT('/ROW/@', v_name)));
          END IF;
          IF NOT (v_old <=> v_new) THEN
            SET v_rows = CONCAT(v_rows, IF(v_rows = '', '', ','), '(', v_idn, ',', QUOTE(v_name), ',',
                                QUOTE(v_name), ',', QUOTE(LEFT(v_old, 255)), ',', QUOTE(LEFT(v_new, 255)), ')');
            SET v_changed = CONCAT(v_changed, IF(v_changed = '', '', ', '), v_name);
          END IF;
        END IF;
        SET v_f = v_f + 1;
      END WHILE;
    END WHILE;
    -- One statement for all the rows: one commit, not one per field.
    IF v_rows <> '' THEN
      SET @tarnik_logpo = CONCAT('INSERT INTO @AUTH@.log_changes (idnng, fld_name, fld_DisplayLabel, `old`, `new`) VALUES ', v_rows);
      PREPARE tarnik_logpo FROM @tarnik_logpo;
      EXECUTE tarnik_logpo;
      DEALLOCATE PREPARE tarnik_logpo;
      SET @tarnik_logpo = NULL;
    END IF;
    UPDATE @AUTH@.log_entries SET Info_View = LEFT(v_changed, 65535) WHERE idn = v_idn;
    END work;
  END conv;
END
