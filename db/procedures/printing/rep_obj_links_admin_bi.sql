CREATE OR REPLACE TRIGGER rep_obj_links_admin_bi BEFORE INSERT ON rep_obj_links FOR EACH ROW
  -- Only an administrator changes the print definitions (_print_definitions_check).
  CALL _print_definitions_check()
