CREATE OR REPLACE PROCEDURE _towr_clone_rows(IN p_table VARCHAR(64), IN p_where VARCHAR(500),
                                             IN p_keycol VARCHAR(64), IN p_newkey VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Copies the rows of p_table that p_where selects, with p_keycol set to
  -- p_newkey: each copy gets a new idn (auto-increment) and a new GUID where
  -- the table has those columns, and its change time now. The table, the
  -- condition and the column come only from zelto_towr_clone's constants;
  -- the condition's values are quoted there. Every column of the table is
  -- copied, also those later areas add.
BEGIN
  IF p_table NOT IN ('TowrNg', 'cennik', 'lang_translations', 'oferty', 'dokumenty') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_towr_clone_rows: tej tabeli się nie kopiuje.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _t_towr_clone_rows;
  SET @_towr_clone_sql = CONCAT('CREATE TEMPORARY TABLE _t_towr_clone_rows AS SELECT * FROM `', p_table,
                                '` WHERE ', p_where);
  PREPARE s FROM @_towr_clone_sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
  SET @_towr_clone_sql = CONCAT('UPDATE _t_towr_clone_rows SET `', p_keycol, '` = ', QUOTE(p_newkey));
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = 'idn') THEN
    SET @_towr_clone_sql = CONCAT(@_towr_clone_sql, ', idn = 0');
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = 'GUID')
     AND p_keycol <> 'GUID' THEN
    SET @_towr_clone_sql = CONCAT(@_towr_clone_sql, ', GUID = CONCAT(''{'', UPPER(UUID()), ''}'')');
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = 'localtime') THEN
    SET @_towr_clone_sql = CONCAT(@_towr_clone_sql, ', `localtime` = _sys_now()');
  END IF;
  PREPARE s FROM @_towr_clone_sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
  SET @_towr_clone_sql = CONCAT('INSERT INTO `', p_table, '` SELECT * FROM _t_towr_clone_rows');
  PREPARE s FROM @_towr_clone_sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
  DROP TEMPORARY TABLE IF EXISTS _t_towr_clone_rows;
  SET @_towr_clone_sql = NULL;
END
