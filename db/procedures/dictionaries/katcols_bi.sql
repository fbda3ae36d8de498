CREATE OR REPLACE TRIGGER katcols_bi BEFORE INSERT ON katcols FOR EACH ROW
  -- Unique texts of a category column hold also for rows that another
  -- workstation added meanwhile, or that a statement adds past the editor.
BEGIN
  CALL _katcols_check_unique(NEW.typ, NEW.colnr, NEW.valuex, NEW.nieaktywna, NEW.rok, NEW.klucz, NEW.rok);
END
