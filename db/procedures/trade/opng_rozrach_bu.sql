CREATE OR REPLACE TRIGGER opng_rozrach_bu BEFORE UPDATE ON opng FOR EACH ROW FOLLOWS opng_guard_bu
  -- The settlement group and debit side follow a change of the kind, of
  -- the value's sign or of the side chosen by hand (as opng_rozrach_bi),
  -- and are put back when a statement writes them; a settled amount left 0
  -- is the document's own (as opng_rozrach_bi). After the documents'
  -- guard, which judges what the statement itself changes (its file sorts
  -- after the guard's, so the guard stands when it is made).
BEGIN
  IF NOT (NEW.rodzaj <=> OLD.rodzaj AND SIGN(NEW.brutto) <=> SIGN(OLD.brutto)
          AND NEW.gruparozrach_wymus <=> OLD.gruparozrach_wymus AND NEW.gruparozrach <=> OLD.gruparozrach
          AND NEW.CWN <=> OLD.CWN) THEN
    SET NEW.gruparozrach = MOD(_rozrach_strona(NEW.rodzaj, NEW.gruparozrach_wymus, NEW.brutto), 128);
    SET NEW.CWN = _rozrach_cwn(NEW.rodzaj, NEW.gruparozrach);
  END IF;
  -- Settled amounts that followed the document's amounts follow them on
  -- (a statement that writes them keeps what it writes).
  IF NEW.CKwota <=> OLD.CKwota AND NEW.CKwotaWal <=> OLD.CKwotaWal
     AND NOT (NEW.rodzaj <=> OLD.rodzaj AND NEW.rozrachunek <=> OLD.rozrachunek
              AND NEW.nettodorozrach <=> OLD.nettodorozrach AND NEW.netto <=> OLD.netto AND NEW.brutto <=> OLD.brutto
              AND NEW.zaplacono <=> OLD.zaplacono AND NEW.kurs_rozliczen <=> OLD.kurs_rozliczen)
     AND OLD.CKwota <=> _opng_kwota_rozrach(OLD.rodzaj, OLD.rozrachunek, OLD.nettodorozrach, OLD.netto, OLD.brutto,
                                            OLD.zaplacono, OLD.kurs_rozliczen) THEN
    SET NEW.CKwota = 0, NEW.CKwotaWal = 0;
  END IF;
  CALL _opng_kwota_rozrach_set(NEW.rodzaj, NEW.rozrachunek, NEW.nettodorozrach, NEW.netto, NEW.brutto, NEW.zaplacono,
                               NEW.kurs_rozliczen, NEW.waluta, NEW.nettowal, NEW.BruttoWal, NEW.CKwota, NEW.CKwotaWal);
END
