CREATE OR REPLACE TRIGGER kursy_bi BEFORE INSERT ON kursy FOR EACH ROW
  -- Only an older database's rate of 0 or below carries the mark: a new row
  -- never does, so a new rate of 0 or below meets the check and is refused.
BEGIN
  SET NEW.kurs_niewazny = 0;
END
