CREATE OR REPLACE PROCEDURE _print_definitions_check()
  READS SQL DATA SQL SECURITY DEFINER
  -- The print scenarios, their alternatives for the document kinds and the
  -- sections' queries with their parameters (rep_scenariusze, rep_obj_links,
  -- ips_ng, ips_params) decide what every station's printout shows and hold
  -- statements a colleague's print runs, so only an administrator of the
  -- program changes them, as the sections (_rep_sekcje_check). The loader
  -- and the owners (_sys_program_account) are not asked.
  -- Internal: used by the triggers of those tables (not granted).
BEGIN
  IF _sys_program_account() AND NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts
                                              WHERE osobaGUID = _sys_session_person() AND Administrator = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Definicje wydruków może zmieniać tylko administrator.';
  END IF;
END
