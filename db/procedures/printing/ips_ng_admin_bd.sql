CREATE OR REPLACE TRIGGER ips_ng_admin_bd BEFORE DELETE ON ips_ng FOR EACH ROW
  -- Only an administrator changes the print definitions (_print_definitions_check).
  CALL _print_definitions_check()
