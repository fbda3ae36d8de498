CREATE OR REPLACE TRIGGER kursy_ad AFTER DELETE ON kursy FOR EACH ROW
  -- The latest rate day of the currency follows every change of its rates.
BEGIN
  CALL _kursybiez_refresh(OLD.idnwaluty, OLD.idn_tab_kurs);
END
