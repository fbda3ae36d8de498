CREATE OR REPLACE TRIGGER katcols_bu BEFORE UPDATE ON katcols FOR EACH ROW
  -- A changed text, activity or year keeps the column's texts unique.
BEGIN
  IF NOT (NEW.valuex <=> OLD.valuex AND NEW.nieaktywna <=> OLD.nieaktywna AND NEW.typ <=> OLD.typ
          AND NEW.colnr <=> OLD.colnr AND NEW.rok <=> OLD.rok) THEN
    CALL _katcols_check_unique(NEW.typ, NEW.colnr, NEW.valuex, NEW.nieaktywna, NEW.rok, OLD.klucz, OLD.rok);
  END IF;
END
