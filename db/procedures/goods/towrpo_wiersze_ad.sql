CREATE OR REPLACE TRIGGER towrpo_wiersze_ad AFTER DELETE ON TowrPo FOR EACH ROW
  -- A deleted stock row no longer counts for its card.
  UPDATE @AUTH@.towary_stan_wiersze SET wiersze = wiersze - 1 WHERE idntowr = OLD.IdnTowr
