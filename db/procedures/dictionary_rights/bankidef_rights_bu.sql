CREATE OR REPLACE TRIGGER bankidef_rights_bu BEFORE UPDATE ON bankidef FOR EACH ROW
-- A row changed by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('SL_BANKI', 0, 'UPDATE', 'Banki i ich oddziały');
END
