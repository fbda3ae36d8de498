CREATE OR REPLACE PROCEDURE _rep_sekcje_check()
  READS SQL DATA SQL SECURITY DEFINER
  -- A report section's parameters hold the statements a print runs
  -- (CALL1..CALL4 and the like), so only an administrator of the program
  -- changes the sections: a connection of the program's accounts whose
  -- session's user is no administrator is refused. The loader and the
  -- owners (_sys_program_account) are not asked.
  -- Internal: used by the triggers of rep_sekcje (not granted).
BEGIN
  IF _sys_program_account() AND NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts
                                              WHERE osobaGUID = _sys_session_person() AND Administrator = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sekcje scenariuszy wydruku może zmieniać tylko administrator.';
  END IF;
END
