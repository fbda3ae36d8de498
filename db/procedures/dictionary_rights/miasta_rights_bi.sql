CREATE OR REPLACE TRIGGER Miasta_rights_bi BEFORE INSERT ON Miasta FOR EACH ROW
-- A row added by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('SL_MIASTA', 0, 'INSERT', 'Kartoteka miast');
END
