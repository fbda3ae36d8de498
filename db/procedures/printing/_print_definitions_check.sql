CREATE OR REPLACE PROCEDURE _print_definitions_check()
  READS SQL DATA SQL SECURITY DEFINER
  -- The print scenarios, their alternatives for the document kinds and the
  -- sections' queries with their parameters (rep_scenariusze, rep_obj_links,
  -- ips_ng, ips_params) decide what every station's printout shows and hold
  -- statements a colleague's print runs, so only an administrator of the
  -- program changes them, as the sections (_rep_sekcje_check).
  -- Internal: used by the triggers of those tables (not granted).
BEGIN
  CALL _print_admin_only('Definicje wydruków może zmieniać tylko administrator.');
END
