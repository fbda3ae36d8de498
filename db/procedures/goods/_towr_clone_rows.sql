CREATE OR REPLACE PROCEDURE _towr_clone_rows(IN p_table VARCHAR(64), IN p_keycol VARCHAR(64), IN p_old VARCHAR(38),
                                             IN p_newkey VARCHAR(38), IN p_kindcol VARCHAR(64),
                                             IN p_kind VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Copies the rows of p_table whose column p_keycol holds p_old (and,
  -- when p_kindcol is given, whose column p_kindcol holds p_kind), with
  -- p_keycol set to p_newkey: each copy gets a new idn (auto-increment)
  -- and a new GUID where the table has those columns, and its change time
  -- now. Every column of the table is copied, also those later areas add.
  -- The table is one of the goods card's copied tables, the columns must
  -- be columns of it (the catalogue is asked), and the values are bound to
  -- the statements, never written into them.
BEGIN
  DECLARE v_sql TEXT;
  IF p_table NOT IN ('TowrNg', 'cennik', 'lang_translations', 'oferty', 'dokumenty') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_towr_clone_rows: tej tabeli się nie kopiuje.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS
                  WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = p_keycol)
     OR (p_kindcol IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS
                          WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = p_kindcol)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_towr_clone_rows: tabela nie ma takiej kolumny.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _t_towr_clone_rows;
  SET @_towr_clone_old = p_old, @_towr_clone_kind = p_kind, @_towr_clone_new = p_newkey;
  SET @_towr_clone_sql = CONCAT('CREATE TEMPORARY TABLE _t_towr_clone_rows AS SELECT * FROM `', p_table,
                                '` WHERE `', p_keycol, '` = ?',
                                IF(p_kindcol IS NULL, ' AND ? IS NULL', CONCAT(' AND `', p_kindcol, '` = ?')));
  PREPARE s FROM @_towr_clone_sql;
  EXECUTE s USING @_towr_clone_old, @_towr_clone_kind;
  DEALLOCATE PREPARE s;
  SET v_sql = CONCAT('UPDATE _t_towr_clone_rows SET `', p_keycol, '` = ?');
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = 'idn') THEN
    SET v_sql = CONCAT(v_sql, ', idn = 0');
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = 'GUID')
     AND p_keycol <> 'GUID' THEN
    SET v_sql = CONCAT(v_sql, ', GUID = CONCAT(''{'', UPPER(UUID()), ''}'')');
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.COLUMNS
              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = 'localtime') THEN
    SET v_sql = CONCAT(v_sql, ', `localtime` = _sys_now()');
  END IF;
  SET @_towr_clone_sql = v_sql;
  PREPARE s FROM @_towr_clone_sql;
  EXECUTE s USING @_towr_clone_new;
  DEALLOCATE PREPARE s;
  SET @_towr_clone_sql = CONCAT('INSERT INTO `', p_table, '` SELECT * FROM _t_towr_clone_rows');
  PREPARE s FROM @_towr_clone_sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
  DROP TEMPORARY TABLE IF EXISTS _t_towr_clone_rows;
  SET @_towr_clone_sql = NULL, @_towr_clone_old = NULL, @_towr_clone_kind = NULL, @_towr_clone_new = NULL;
END
