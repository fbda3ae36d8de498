CREATE OR REPLACE TRIGGER US_rights_bi BEFORE INSERT ON US FOR EACH ROW
-- A row added by a program account: the right of the dictionary's window
-- (_dict_table_guard).
BEGIN
  CALL _dict_table_guard('PL_SL_URZEDY_SKARB', 0, 'INSERT', 'Urzędy skarbowe');
END
