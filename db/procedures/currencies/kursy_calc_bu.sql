CREATE OR REPLACE TRIGGER kursy_calc_bu BEFORE UPDATE ON kursy_calc FOR EACH ROW
  -- The symbol follows the currency, whatever the statement wrote into it.
BEGIN
  SET NEW.symbol1 = IFNULL((SELECT w.Symbol FROM @AUTH@.waluty w WHERE w.IDN = NEW.idnwaluty1), '');
END
