CREATE OR REPLACE PROCEDURE uprawnienia_set(p_osobaGUID TEXT CHARACTER SET utf8mb4,
                                            p_miejsce TEXT CHARACTER SET utf8mb4,
                                            p_poziom TEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Gives a person or a group a level on a right key (NULL takes the row
  -- away). The caller needs the right "uprawnienia" to edit (4) and on the
  -- key itself at least the level he gives, the level the row has now and
  -- the present level of every person the row reaches (the person, or the
  -- group's members): nobody gives more than he has, nor lowers someone
  -- above him. The level is one digit 0..5; a key or GUID that does not fit
  -- its column is refused, never cut. The program's role may only read the
  -- rights tables.
BEGIN
  DECLARE v_caller VARCHAR(38);
  DECLARE v_level INT DEFAULT NULL;
  DECLARE v_need INT DEFAULT 0;
  DECLARE v_text VARCHAR(500);
  CALL _sys_logon_check_text('osobaGUID', p_osobaGUID, 38);
  CALL _sys_logon_check_text('miejsce', p_miejsce, 50);
  IF p_poziom IS NOT NULL AND p_poziom NOT REGEXP '^[0-5]$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Poziom uprawnienia musi leżeć w zakresie 0..5.';
  END IF;
  CALL _sys_check_right('uprawnienia', 4);
  SET v_caller = _sys_session_person();
  IF p_poziom IS NULL THEN
    CALL _sys_check_right(p_miejsce, 5);
  ELSE
    SET v_level = CAST(p_poziom AS INT);
    CALL _sys_check_right(p_miejsce, GREATEST(v_level, 1));
  END IF;
  -- The row's level now and the levels of the persons it reaches.
  SELECT GREATEST(IFNULL((SELECT MAX(poziom) FROM @AUTH@.uprawnienia WHERE osobaGUID = p_osobaGUID AND miejsce = p_miejsce), 0),
                  IFNULL((SELECT MAX(_sys_logon_level(g.osobaGUID, p_miejsce)) FROM @AUTH@.grupy_osob g
                           WHERE g.grupaGUID = p_osobaGUID), 0))
    INTO v_need;
  IF _sys_logon_level(v_caller, p_miejsce) < v_need THEN
    SET v_text = CONCAT('Nie masz uprawnień do zmiany uprawnień osoby o wyższym poziomie.\r\nMiejsce uprawnienia:\r\n"',
                        p_miejsce, '"');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF v_level IS NULL THEN
    DELETE FROM @AUTH@.uprawnienia WHERE osobaGUID = p_osobaGUID AND miejsce = p_miejsce;
  ELSE
    INSERT INTO @AUTH@.uprawnienia (osobaGUID, miejsce, poziom) VALUES (p_osobaGUID, p_miejsce, v_level)
      ON DUPLICATE KEY UPDATE poziom = VALUES(poziom);
  END IF;
END
