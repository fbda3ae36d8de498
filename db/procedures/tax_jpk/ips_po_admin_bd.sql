CREATE OR REPLACE TRIGGER ips_po_admin_bd BEFORE DELETE ON ips_po FOR EACH ROW
  -- Only an administrator changes the official forms' fields (_print_definitions_check).
  CALL _print_definitions_check()
