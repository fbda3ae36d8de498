CREATE OR REPLACE TRIGGER towrpo_wiersze_au AFTER UPDATE ON TowrPo FOR EACH ROW
  -- A stock row moved to another card counts for that card; a change of the
  -- quantities (every stock write) changes no count and writes nothing. The
  -- server runs this trigger also for a row whose move an UPDATE IGNORE
  -- skipped (its key taken): the row as it stands tells whether it moved.
BEGIN
  IF NEW.IdnTowr <> OLD.IdnTowr THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.TowrPo P WHERE P.idn = OLD.idn AND P.IdnTowr = OLD.IdnTowr) THEN
      UPDATE @AUTH@.towary_stan_wiersze SET wiersze = wiersze - 1 WHERE idntowr = OLD.IdnTowr;
      INSERT INTO @AUTH@.towary_stan_wiersze (idntowr, wiersze) VALUES (NEW.IdnTowr, 1)
        ON DUPLICATE KEY UPDATE wiersze = wiersze + 1;
    END IF;
  END IF;
END
