CREATE OR REPLACE PROCEDURE _wzordekr_guard(p_poziom INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- The check of every write of posting templates and their lines by the
  -- program's accounts: a logged session whose person holds
  -- "FK_WZORCE_DEKRETACJI" at p_poziom (2 new, 3 change, 5 delete).
  -- Internal: called by the templates' triggers only.
guard: BEGIN
  DECLARE v_person VARCHAR(38);
  IF NOT _sys_program_account() THEN
    LEAVE guard;
  END IF;
  SET v_person = _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_logon_level(v_person, 'FK_WZORCE_DEKRETACJI') < p_poziom THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia do zmian we wzorcach dekretacji ("FK_WZORCE_DEKRETACJI").';
  END IF;
END
