CREATE OR REPLACE FUNCTION _ng_e_cols(p_from VARCHAR(64), p_to VARCHAR(64), p_form VARCHAR(20), p_skip TEXT)
  RETURNS TEXT MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The columns two tables of the program's database share, in p_from's
  -- order, less those named in p_skip (a comma list), written for a
  -- statement: 'list' as `c`, 'src' as s.`c`, 'set' as d.`c` = s.`c`. Read
  -- from the catalogue once and kept (_ng_e_cols_cache) until the next load.
BEGIN
  DECLARE v TEXT DEFAULT NULL;
  -- The caller's session sets the length limit of GROUP_CONCAT: a short one
  -- would cut the list at a column's end and copy fewer columns unnoticed.
  DECLARE v_concat_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  SELECT list INTO v FROM @AUTH@._ng_e_cols_cache
   WHERE from_table = p_from AND to_table = p_to AND form = p_form AND skip_list = IFNULL(p_skip, '');
  IF v IS NOT NULL THEN
    RETURN v;
  END IF;
  SET SESSION group_concat_max_len = 4194304;
  SELECT GROUP_CONCAT(CASE p_form WHEN 'list' THEN CONCAT('`', f.COLUMN_NAME, '`')
                                  WHEN 'src' THEN CONCAT('s.`', f.COLUMN_NAME, '`')
                                  ELSE CONCAT('d.`', f.COLUMN_NAME, '` = s.`', f.COLUMN_NAME, '`') END
                      ORDER BY f.ORDINAL_POSITION SEPARATOR ', ')
    INTO v
    FROM information_schema.COLUMNS f
    JOIN information_schema.COLUMNS t ON t.TABLE_SCHEMA = f.TABLE_SCHEMA AND t.TABLE_NAME = p_to
                                     AND t.COLUMN_NAME = f.COLUMN_NAME
   WHERE f.TABLE_SCHEMA = DATABASE() AND f.TABLE_NAME = p_from
     AND FIND_IN_SET(LOWER(f.COLUMN_NAME), LOWER(IFNULL(p_skip, ''))) = 0;
  SET SESSION group_concat_max_len = v_concat_len;
  IF v IS NOT NULL AND CHAR_LENGTH(IFNULL(p_skip, '')) <= 255 THEN
    INSERT IGNORE INTO @AUTH@._ng_e_cols_cache (from_table, to_table, form, skip_list, list)
      VALUES (p_from, p_to, p_form, IFNULL(p_skip, ''), v);
  END IF;
  RETURN IFNULL(v, '');
END
