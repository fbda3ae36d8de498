CREATE OR REPLACE PROCEDURE _print_statement_check(IN p_old_path VARCHAR(150), IN p_old_key VARCHAR(50),
                                                   IN p_old_a VARCHAR(200), IN p_old_x LONGTEXT,
                                                   IN p_new_path VARCHAR(150), IN p_new_key VARCHAR(50),
                                                   IN p_new_a VARCHAR(200), IN p_new_x LONGTEXT)
  READS SQL DATA SQL SECURITY DEFINER
  -- The statements kept in the settings (IReg keys ending "_SQL", such as
  -- "Dekretka_FV_SQL") run in every colleague's print, so only an
  -- administrator changes their text (_print_definitions_check's rule). Any
  -- session may still make a missing row empty, as the settings store does
  -- on a read, or change a row's other values; an insert (p_old_key NULL),
  -- a deletion (p_new_key NULL) or a move to another path or key counts as
  -- the text of the row not there being empty.
  -- Internal: used by the triggers of IReg (not granted).
BEGIN
  DECLARE v_old_a TEXT DEFAULT IF(IFNULL(p_old_key, '') LIKE '%\_SQL', IFNULL(p_old_a, ''), '');
  DECLARE v_old_x LONGTEXT DEFAULT IF(IFNULL(p_old_key, '') LIKE '%\_SQL', IFNULL(p_old_x, ''), '');
  DECLARE v_new_a TEXT DEFAULT IF(IFNULL(p_new_key, '') LIKE '%\_SQL', IFNULL(p_new_a, ''), '');
  DECLARE v_new_x LONGTEXT DEFAULT IF(IFNULL(p_new_key, '') LIKE '%\_SQL', IFNULL(p_new_x, ''), '');
  IF (IFNULL(p_old_key, '') LIKE '%\_SQL' OR IFNULL(p_new_key, '') LIKE '%\_SQL')
     AND NOT (v_old_a = v_new_a AND v_old_x = v_new_x AND p_old_key <=> p_new_key AND p_old_path <=> p_new_path)
     AND NOT (v_old_a = '' AND v_old_x = '' AND v_new_a = '' AND v_new_x = '') THEN
    CALL _print_definitions_check();
  END IF;
END
