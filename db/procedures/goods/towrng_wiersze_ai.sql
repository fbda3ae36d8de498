CREATE OR REPLACE TRIGGER towrng_wiersze_ai AFTER INSERT ON TowrNg FOR EACH ROW
  -- A new card gets its count of stock rows: 0, or the count its key already
  -- holds from stock rows written before the card.
  INSERT INTO @AUTH@.towary_stan_wiersze (idntowr, wiersze) VALUES (NEW.GUID, 0)
    ON DUPLICATE KEY UPDATE wiersze = wiersze
