CREATE OR REPLACE TRIGGER rep_obj_links_admin_bu BEFORE UPDATE ON rep_obj_links FOR EACH ROW
  -- Only an administrator changes the print definitions (_print_definitions_check).
  CALL _print_definitions_check()
