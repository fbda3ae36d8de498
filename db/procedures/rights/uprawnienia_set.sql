CREATE OR REPLACE PROCEDURE uprawnienia_set(p_osobaGUID VARCHAR(38), p_miejsce VARCHAR(50), p_poziom INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Gives a person or a group a level on a right key (NULL takes the row
  -- away). The caller needs the right "uprawnienia" to edit (4) and on the
  -- key itself at least the level he gives, so that nobody gives more than
  -- he has. The program's role may only read the rights tables.
BEGIN
  CALL _sys_check_right('uprawnienia', 4);
  IF p_poziom IS NULL THEN
    CALL _sys_check_right(p_miejsce, 5);
    DELETE FROM uprawnienia WHERE osobaGUID = p_osobaGUID AND miejsce = p_miejsce;
  ELSE
    IF p_poziom < 0 OR p_poziom > 5 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Poziom uprawnienia musi leżeć w zakresie 0..5.';
    END IF;
    CALL _sys_check_right(p_miejsce, GREATEST(p_poziom, 1));
    INSERT INTO uprawnienia (osobaGUID, miejsce, poziom) VALUES (p_osobaGUID, p_miejsce, p_poziom)
      ON DUPLICATE KEY UPDATE poziom = VALUES(poziom);
  END IF;
END
