CREATE OR REPLACE TRIGGER katcols_bu BEFORE UPDATE ON katcols FOR EACH ROW
  -- A changed text or activity keeps the column's texts unique.
BEGIN
  IF NOT (NEW.valuex <=> OLD.valuex AND NEW.nieaktywna <=> OLD.nieaktywna AND NEW.typ <=> OLD.typ
          AND NEW.colnr <=> OLD.colnr) THEN
    CALL _katcols_check_unique(NEW.typ, NEW.colnr, NEW.valuex, NEW.nieaktywna, OLD.klucz, OLD.rok);
  END IF;
END
