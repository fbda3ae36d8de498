CREATE OR REPLACE TRIGGER kursy_au AFTER UPDATE ON kursy FOR EACH ROW
  -- The latest rate day of the currency follows every change of its rates.
BEGIN
  CALL _kursybiez_refresh(NEW.idnwaluty, NEW.idn_tab_kurs);
  IF OLD.idnwaluty <> NEW.idnwaluty OR OLD.idn_tab_kurs <> NEW.idn_tab_kurs THEN
    CALL _kursybiez_refresh(OLD.idnwaluty, OLD.idn_tab_kurs);
  END IF;
END
