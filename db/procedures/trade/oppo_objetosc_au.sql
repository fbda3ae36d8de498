CREATE OR REPLACE TRIGGER oppo_objetosc_au AFTER UPDATE ON oppo FOR EACH ROW
-- A position moved to another document, given other goods or another
-- quantity takes its old volume from the old document's kept sum and adds
-- its new one to the new document's; other changes leave the sums. The
-- server runs this trigger also for a row an UPDATE IGNORE skipped (its key
-- taken): a position still standing as it was has not moved. That re-read
-- is a statement of its own inside the first test, and the positions and
-- cards are read through narrow views: a condition holding a subquery
-- opens its view for every row, even where the columns alone answer it,
-- and a view of every column costs more than the read.
BEGIN
  DECLARE v_objetosc DECIMAL(30,10);
  IF NOT (NEW.GUIDNg <=> OLD.GUIDNg AND NEW.IdnTowr <=> OLD.IdnTowr AND NEW.ilosc <=> OLD.ilosc) THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_core P WHERE P.idn = OLD.idn AND P.GUIDNg <=> OLD.GUIDNg
                     AND P.IdnTowr <=> OLD.IdnTowr AND P.ilosc <=> OLD.ilosc) THEN
      SET v_objetosc = CAST((SELECT Tw.objetosc FROM @AUTH@.TowrNg_objetosc Tw WHERE Tw.GUID = OLD.IdnTowr
                               LOCK IN SHARE MODE) AS DECIMAL(30,10));
      IF v_objetosc <> 0 AND OLD.ilosc <> 0 THEN
        UPDATE @AUTH@.opng_objetosc SET objetosc = objetosc - OLD.ilosc * v_objetosc WHERE GUIDNg = OLD.GUIDNg;
      END IF;
      SET v_objetosc = CAST((SELECT Tw.objetosc FROM @AUTH@.TowrNg_objetosc Tw WHERE Tw.GUID = NEW.IdnTowr
                               LOCK IN SHARE MODE) AS DECIMAL(30,10));
      IF v_objetosc <> 0 AND NEW.ilosc <> 0 THEN
        UPDATE @AUTH@.opng_objetosc SET objetosc = objetosc + NEW.ilosc * v_objetosc WHERE GUIDNg = NEW.GUIDNg;
        IF ROW_COUNT() = 0 THEN
          INSERT INTO @AUTH@.opng_objetosc (GUIDNg, objetosc) VALUES (NEW.GUIDNg, NEW.ilosc * v_objetosc)
            ON DUPLICATE KEY UPDATE objetosc = objetosc + VALUES(objetosc);
        END IF;
      END IF;
    END IF;
  END IF;
END
