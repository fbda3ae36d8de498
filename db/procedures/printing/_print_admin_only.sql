CREATE OR REPLACE PROCEDURE _print_admin_only(IN p_message VARCHAR(200))
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses with p_message a connection of the program's accounts whose
  -- session's user is no administrator of the program; the loader and the
  -- owners (_sys_program_account) are not asked. The rule of everything
  -- that decides what a colleague's printout shows or runs.
  -- Internal: used by the print definitions' checks (not granted).
BEGIN
  IF _sys_program_account() AND NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts
                                              WHERE osobaGUID = _sys_session_person() AND Administrator = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = p_message;
  END IF;
END
