CREATE OR REPLACE TRIGGER IReg_print_bi BEFORE INSERT ON IReg FOR EACH ROW
  -- The prints' stored statements change only for an administrator (_print_statement_check).
  CALL _print_statement_check(NULL, NULL, NULL, NULL, NEW.IdPath, NEW.IdKey, NEW.ValueA, NEW.ValueX)
