CREATE OR REPLACE TRIGGER opng_rozrach_bi BEFORE INSERT ON opng FOR EACH ROW
  -- A document's settlement group and debit side are the server's, derived
  -- from its kind, value and the side chosen by hand (_rozrach_strona,
  -- _rozrach_cwn), so every save road lists it on its own side; an amount
  -- to settle the save left 0 is the document's own (_opng_kwota_rozrach).
BEGIN
  SET NEW.gruparozrach = MOD(_rozrach_strona(NEW.rodzaj, NEW.gruparozrach_wymus, NEW.brutto), 128);
  SET NEW.CWN = _rozrach_cwn(NEW.rodzaj, NEW.gruparozrach);
  CALL _opng_kwota_rozrach_set(NEW.rodzaj, NEW.rozrachunek, NEW.nettodorozrach, NEW.netto, NEW.brutto, NEW.zaplacono,
                               NEW.kurs_rozliczen, NEW.waluta, NEW.nettowal, NEW.BruttoWal, NEW.CKwota, NEW.CKwotaWal);
END
