CREATE OR REPLACE TRIGGER IReg_closing_bd BEFORE DELETE ON IReg FOR EACH ROW
  -- The closing dates and their control change only for a user with the
  -- right to set them (_closing_dates_check).
  CALL _closing_dates_check(OLD.IdPath, OLD.IdKey, OLD.Rok, OLD.ValueB, OLD.ValueD, NULL, NULL, NULL, NULL, NULL)
