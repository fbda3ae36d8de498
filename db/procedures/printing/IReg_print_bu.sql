CREATE OR REPLACE TRIGGER IReg_print_bu BEFORE UPDATE ON IReg FOR EACH ROW
  -- The prints' stored statements change only for an administrator (_print_statement_check).
  CALL _print_statement_check(OLD.IdPath, OLD.IdKey, OLD.ValueA, OLD.ValueX, NEW.IdPath, NEW.IdKey, NEW.ValueA, NEW.ValueX)
