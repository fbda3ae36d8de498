CREATE OR REPLACE TRIGGER bankidef_rights_bd BEFORE DELETE ON bankidef FOR EACH ROW
-- A row deleted by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('SL_BANKI', 0, 'DELETE', 'Banki i ich oddziały');
END
