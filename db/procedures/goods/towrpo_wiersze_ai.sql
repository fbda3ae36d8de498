CREATE OR REPLACE TRIGGER towrpo_wiersze_ai AFTER INSERT ON TowrPo FOR EACH ROW
  -- A new stock row counts for its card (towary_stan_wiersze), in one write.
  INSERT INTO @AUTH@.towary_stan_wiersze (idntowr, wiersze) VALUES (NEW.IdnTowr, 1)
    ON DUPLICATE KEY UPDATE wiersze = wiersze + 1
