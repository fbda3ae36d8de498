CREATE OR REPLACE TRIGGER opng_rozrach_bu BEFORE UPDATE ON opng FOR EACH ROW FOLLOWS opng_guard_bu
  -- The settlement group and debit side follow a change of the kind, of
  -- the value's sign or of the side chosen by hand (as opng_rozrach_bi),
  -- and are put back when a statement writes them. After the documents'
  -- guard, which judges what the statement itself changes (its file sorts
  -- after the guard's, so the guard stands when it is made).
BEGIN
  IF NOT (NEW.rodzaj <=> OLD.rodzaj AND SIGN(NEW.brutto) <=> SIGN(OLD.brutto)
          AND NEW.gruparozrach_wymus <=> OLD.gruparozrach_wymus AND NEW.gruparozrach <=> OLD.gruparozrach
          AND NEW.CWN <=> OLD.CWN) THEN
    SET NEW.gruparozrach = MOD(_rozrach_strona(NEW.rodzaj, NEW.gruparozrach_wymus, NEW.brutto), 128);
    SET NEW.CWN = _rozrach_cwn(NEW.rodzaj, NEW.gruparozrach);
  END IF;
END
