CREATE OR REPLACE TRIGGER oppo_mag_au AFTER UPDATE ON oppo FOR EACH ROW
-- A position whose key, goods, warehouses, quantity, kind or temporary mark
-- changed gets its movement rows anew; other changes leave them. The
-- server runs this trigger also for a row an UPDATE IGNORE skipped (its key
-- taken): a position still standing as it was has not changed. That
-- re-read is a statement of its own inside the first test: a condition
-- holding a subquery opens its view for every row, even where the columns
-- alone already answer it (the valuation's and the save's updates of
-- every position pay it otherwise). A statement of zelto_oppo_mag_tool
-- makes the rows of all its positions once afterwards (the deferral of
-- oppo_bulk_seq), so its rows skip them here (read in a test of its own,
-- so the view is not opened for them).
BEGIN
  IF NOT (NEW.GUID <=> OLD.GUID AND NEW.IdnTowr <=> OLD.IdnTowr AND NEW.domagazynu <=> OLD.domagazynu
          AND NEW.zmagazynu <=> OLD.zmagazynu AND NEW.ilosc <=> OLD.ilosc AND NEW.tymczasowa <=> OLD.tymczasowa
          AND NEW.rodzaj <=> OLD.rodzaj) THEN
    IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
      IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_core P WHERE P.idn = OLD.idn AND P.GUID <=> OLD.GUID
                       AND P.IdnTowr <=> OLD.IdnTowr AND P.domagazynu <=> OLD.domagazynu
                       AND P.zmagazynu <=> OLD.zmagazynu AND P.ilosc <=> OLD.ilosc
                       AND P.tymczasowa <=> OLD.tymczasowa AND P.rodzaj <=> OLD.rodzaj) THEN
        DELETE FROM @AUTH@.oppo_mag WHERE guid = OLD.GUID;
        IF NEW.domagazynu > 0 THEN
          INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
            VALUES (NEW.GUID, NEW.IdnTowr, NEW.domagazynu, _oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc),
                    _oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc) >= 0, NEW.tymczasowa);
        END IF;
        IF NEW.zmagazynu > 0 THEN
          INSERT INTO @AUTH@.oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa)
            VALUES (NEW.GUID, NEW.IdnTowr, NEW.zmagazynu, -_oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc),
                    _oppo_ilosc_ruchu(NEW.rodzaj, NEW.ilosc) < 0, NEW.tymczasowa);
        END IF;
      END IF;
    END IF;
  END IF;
END
