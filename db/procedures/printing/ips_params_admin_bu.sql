CREATE OR REPLACE TRIGGER ips_params_admin_bu BEFORE UPDATE ON ips_params FOR EACH ROW
  -- Only an administrator changes the print definitions (_print_definitions_check).
  CALL _print_definitions_check()
