CREATE OR REPLACE TRIGGER ips_po_admin_bi BEFORE INSERT ON ips_po FOR EACH ROW
  -- Only an administrator changes the official forms' fields (_print_definitions_check).
  CALL _print_definitions_check()
