CREATE OR REPLACE TRIGGER waluty_au AFTER UPDATE ON waluty FOR EACH ROW
  -- A renamed or renumbered currency's current rates take its new symbol.
BEGIN
  IF NOT (NEW.Symbol <=> OLD.Symbol) OR NEW.IDN <> OLD.IDN THEN
    UPDATE @AUTH@.kursy_calc SET symbol1 = '' WHERE idnwaluty1 IN (OLD.IDN, NEW.IDN);
  END IF;
END
