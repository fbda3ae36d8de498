CREATE OR REPLACE TRIGGER IReg_closing_bu BEFORE UPDATE ON IReg FOR EACH ROW
  -- The closing dates and their control change only for a user with the
  -- right to set them (_closing_dates_check).
  CALL _closing_dates_check(OLD.IdPath, OLD.IdKey, OLD.Rok, OLD.ValueB, OLD.ValueD, NEW.IdPath, NEW.IdKey, NEW.Rok, NEW.ValueB, NEW.ValueD)
