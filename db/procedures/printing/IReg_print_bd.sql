CREATE OR REPLACE TRIGGER IReg_print_bd BEFORE DELETE ON IReg FOR EACH ROW
  -- The prints' stored statements change only for an administrator (_print_statement_check).
  CALL _print_statement_check(OLD.IdPath, OLD.IdKey, OLD.ValueA, OLD.ValueX, NULL, NULL, NULL, NULL)
