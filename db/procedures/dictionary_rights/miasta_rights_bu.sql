CREATE OR REPLACE TRIGGER Miasta_rights_bu BEFORE UPDATE ON Miasta FOR EACH ROW
-- A row changed by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('SL_MIASTA', 0, 'UPDATE', 'Kartoteka miast');
END
