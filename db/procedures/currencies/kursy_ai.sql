CREATE OR REPLACE TRIGGER kursy_ai AFTER INSERT ON kursy FOR EACH ROW
  -- The latest rate day of the currency follows every change of its rates.
BEGIN
  CALL _kursybiez_refresh(NEW.idnwaluty, NEW.idn_tab_kurs);
END
