CREATE OR REPLACE PROCEDURE _dict_table_guard(IN p_key VARCHAR(50), IN p_always TINYINT, IN p_action VARCHAR(10),
                                              IN p_caption VARCHAR(60))
  READS SQL DATA SQL SECURITY DEFINER
  -- The right a program account's session needs to write a row of a
  -- dictionary its window edits: level 4 ("Edycja") of the window's key to
  -- add or change one, 5 ("Usuwanie") to delete one (an administrator
  -- always passes). A key the window reads only while the rights define it
  -- (p_always 0) is required only while it is in the keys' dictionary.
  -- The owners' accounts (loads, maintenance) are not held.
  -- Internal: called by the dictionaries' triggers only (not granted).
BEGIN
  DECLARE v_msg VARCHAR(128);
  IF _sys_program_account()
     AND (p_always OR EXISTS (SELECT 1 FROM @AUTH@.uprawnienia_dict d WHERE d.miejsce = p_key))
     AND _sys_right_level(p_key) < IF(p_action = 'DELETE', 5, 4) THEN
    SET v_msg = LEFT(CONCAT('Brak uprawnienia do ', IF(p_action = 'DELETE', 'usuwania', 'zmiany'), ' pozycji słownika "',
                            p_caption, '" ("', p_key, '").'), 128);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
END
