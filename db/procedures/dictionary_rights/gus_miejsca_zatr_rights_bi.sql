CREATE OR REPLACE TRIGGER gus_miejsca_zatr_rights_bi BEFORE INSERT ON gus_miejsca_zatr FOR EACH ROW
-- A row added by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('PL_SL_MIEJSCE_ZATRUDNIENIA', 1, 'INSERT', 'Miejsca zatrudnienia (GUS)');
END
