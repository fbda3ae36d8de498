CREATE OR REPLACE TRIGGER bankidef_rights_bi BEFORE INSERT ON bankidef FOR EACH ROW
-- A row added by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('SL_BANKI', 0, 'INSERT', 'Banki i ich oddziały');
END
