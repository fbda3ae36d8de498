CREATE OR REPLACE TRIGGER kursy_bu BEFORE UPDATE ON kursy FOR EACH ROW
  -- A valid rate never takes the mark (set to 0 or below it is refused by
  -- the check); a marked rate given a value above 0 is a rate again.
BEGIN
  IF OLD.kurs_niewazny = 0 OR NEW.kurs > 0 THEN
    SET NEW.kurs_niewazny = 0;
  END IF;
END
