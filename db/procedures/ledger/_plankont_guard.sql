CREATE OR REPLACE PROCEDURE _plankont_guard(p_poziom INT, p_rok INT, p_symbol VARCHAR(50), p_used_text VARCHAR(200))
  READS SQL DATA SQL SECURITY DEFINER
  -- The check of every write of the chart by the program's accounts: a
  -- logged session whose person holds "FK_PLAN_KONT_FK" at p_poziom; with
  -- p_used_text, the account p_symbol must not be named by ledger lines of
  -- its year p_rok unless the person is an administrator (p_used_text is
  -- the refusal). The copy of a chart into the next year checks its own
  -- right (the deferral of plankont_copy_seq).
  -- Internal: called by the chart's triggers only (not granted).
guard: BEGIN
  DECLARE v_person VARCHAR(38);
  IF NOT _sys_program_account() OR IFNULL(LASTVAL(@AUTH@.plankont_copy_seq) % 2, 0) = 1 THEN
    LEAVE guard;
  END IF;
  SET v_person = _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_logon_level(v_person, 'FK_PLAN_KONT_FK') < p_poziom THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia do zmian w planie kont ("FK_PLAN_KONT_FK").';
  END IF;
  IF p_used_text IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator = 1)
     AND EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE rok = p_rok AND konto = p_symbol) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = p_used_text;
  END IF;
END
