CREATE OR REPLACE PROCEDURE _rep_sekcje_check()
  READS SQL DATA SQL SECURITY DEFINER
  -- A report section's parameters hold the statements a print runs
  -- (CALL1..CALL4 and the like), so only an administrator of the program
  -- changes the sections (_print_admin_only).
  -- Internal: used by the triggers of rep_sekcje (not granted).
BEGIN
  CALL _print_admin_only('Sekcje scenariuszy wydruku może zmieniać tylko administrator.');
END
