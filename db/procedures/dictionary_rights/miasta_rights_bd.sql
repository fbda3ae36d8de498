CREATE OR REPLACE TRIGGER Miasta_rights_bd BEFORE DELETE ON Miasta FOR EACH ROW
-- A row deleted by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('SL_MIASTA', 0, 'DELETE', 'Kartoteka miast');
END
