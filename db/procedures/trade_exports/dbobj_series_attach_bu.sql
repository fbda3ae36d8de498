CREATE OR REPLACE TRIGGER dbobj_series_attach_bu BEFORE UPDATE ON dbobj_series_attach FOR EACH ROW
-- A program account stores, replaces and removes only the files of series
-- rows its session's person made (_dbobj_series_wlasny); the owners'
-- accounts are not held.
BEGIN
  IF _sys_program_account() AND NOT (_dbobj_series_wlasny(OLD.idnNg) AND _dbobj_series_wlasny(NEW.idnNg)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pliki tego dokumentu serii należą do innego użytkownika.';
  END IF;
END
