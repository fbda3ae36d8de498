CREATE OR REPLACE PROCEDURE _wzordekr_alokacje_guard(p_poziom INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- The check of every write of allocation templates by the program's
  -- accounts: a logged session whose person holds
  -- "ZapisyFK|WzorcePrzeksiegowan|NDE" at p_poziom (3 new, 4 change, 5
  -- delete). The key is always judged: a person holding nothing of it is
  -- refused. Internal: called by the allocation templates' triggers only.
guard: BEGIN
  DECLARE v_person VARCHAR(38);
  IF NOT _sys_program_account() THEN
    LEAVE guard;
  END IF;
  SET v_person = _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_logon_level(v_person, 'ZapisyFK|WzorcePrzeksiegowan|NDE') < p_poziom THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień - ZapisyFK|WzorcePrzeksiegowan|NDE';
  END IF;
END
