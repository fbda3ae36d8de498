CREATE OR REPLACE TRIGGER kursy_calc_bi BEFORE INSERT ON kursy_calc FOR EACH ROW
  -- A current rate carries its currency's symbol, as the price lists show it.
BEGIN
  SET NEW.symbol1 = IFNULL((SELECT w.Symbol FROM @AUTH@.waluty w WHERE w.IDN = NEW.idnwaluty1), '');
END
