CREATE OR REPLACE TRIGGER towrng_wiersze_au AFTER UPDATE ON TowrNg FOR EACH ROW
  -- A card given another key is counted under that key. The server runs
  -- this trigger also for a card whose new key an UPDATE IGNORE skipped (the
  -- key taken): the card moved only if its old key is gone.
BEGIN
  IF NEW.GUID <> OLD.GUID THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.TowrNg_ceny N WHERE N.GUID = OLD.GUID) THEN
      DELETE FROM @AUTH@.towary_stan_wiersze WHERE idntowr = OLD.GUID AND wiersze = 0;
      INSERT INTO @AUTH@.towary_stan_wiersze (idntowr, wiersze) VALUES (NEW.GUID, 0)
        ON DUPLICATE KEY UPDATE wiersze = wiersze;
    END IF;
  END IF;
END
