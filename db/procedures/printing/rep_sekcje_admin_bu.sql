CREATE OR REPLACE TRIGGER rep_sekcje_admin_bu BEFORE UPDATE ON rep_sekcje FOR EACH ROW
  -- Only an administrator changes the report sections (_rep_sekcje_check).
  CALL _rep_sekcje_check()
