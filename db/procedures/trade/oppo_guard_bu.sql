CREATE OR REPLACE TRIGGER oppo_guard_bu BEFORE UPDATE ON oppo FOR EACH ROW
-- What a position holds (its document, goods, quantity, prices, values,
-- VAT rate, warehouse, currency, deletion) is not changed by the program's
-- accounts in a document of a closed period or a posted one against the
-- documents' guard (_oppo_guard), nor moved into such a document. What
-- later documents write into it (realised, returned and invoiced
-- quantities, the stock valuation's prices) stays free.
BEGIN
  IF NOT (NEW.GUIDNg <=> OLD.GUIDNg AND NEW.IdnTowr <=> OLD.IdnTowr AND NEW.ilosc <=> OLD.ilosc
          AND NEW.cenanet <=> OLD.cenanet AND NEW.cenabrt <=> OLD.cenabrt AND NEW.rabat <=> OLD.rabat
          AND NEW.wartnet <=> OLD.wartnet AND NEW.wartvat <=> OLD.wartvat AND NEW.wartbrt <=> OLD.wartbrt
          AND NEW.wartnetWal <=> OLD.wartnetWal AND NEW.wartbrtWal <=> OLD.wartbrtWal AND NEW.vatWal <=> OLD.vatWal
          AND NEW.idnvat <=> OLD.idnvat AND NEW.magazyn <=> OLD.magazyn AND NEW.waluta <=> OLD.waluta
          AND NEW.kurs <=> OLD.kurs AND NEW.deleted <=> OLD.deleted) THEN
    CALL _oppo_guard(OLD.GUIDNg);
    IF NOT (NEW.GUIDNg <=> OLD.GUIDNg) THEN
      CALL _oppo_guard(NEW.GUIDNg);
    END IF;
  END IF;
END
