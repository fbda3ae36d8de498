CREATE OR REPLACE TRIGGER towrng_wiersze_ad AFTER DELETE ON TowrNg FOR EACH ROW
  -- A deleted card's count goes with it unless stock rows still name its key.
  DELETE FROM @AUTH@.towary_stan_wiersze WHERE idntowr = OLD.GUID AND wiersze = 0
