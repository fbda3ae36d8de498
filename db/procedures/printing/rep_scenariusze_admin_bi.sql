CREATE OR REPLACE TRIGGER rep_scenariusze_admin_bi BEFORE INSERT ON rep_scenariusze FOR EACH ROW
  -- Only an administrator changes the print definitions (_print_definitions_check).
  CALL _print_definitions_check()
