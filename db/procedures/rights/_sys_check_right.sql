CREATE OR REPLACE PROCEDURE _sys_check_right(p_miejsce TEXT CHARACTER SET utf8mb4, p_poziom INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- The check that every procedure changing data makes first: raises the
  -- program's denial text (SQLSTATE 45000) unless the caller's session person
  -- has at least the level on the key.
BEGIN
  DECLARE v_text VARCHAR(500);
  CALL _sys_logon_check_text('miejsce', p_miejsce, 50);
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_right_level(p_miejsce) < p_poziom THEN
    SET v_text = CONCAT('Nie masz uprawnień ',
                        ELT(LEAST(GREATEST(p_poziom, 0), 5) + 1, 'do przetwarzania tych danych.',
                            'do oglądania tych pozycji.', 'do tworzenia tych danych.',
                            'do modyfikowania swoich danych.', 'do modyfikowania tych danych.',
                            'do usuwania tych danych.'),
                        '\r\nMiejsce uprawnienia:\r\n"', p_miejsce, '"');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
END
