CREATE OR REPLACE TRIGGER IReg_closing_bi BEFORE INSERT ON IReg FOR EACH ROW
  -- The closing dates and their control change only for a user with the
  -- right to set them (_closing_dates_check).
  CALL _closing_dates_check(NULL, NULL, NULL, NULL, NULL, NEW.IdPath, NEW.IdKey, NEW.Rok, NEW.ValueB, NEW.ValueD)
