CREATE OR REPLACE TRIGGER plankont_guard_bi BEFORE INSERT ON plankont FOR EACH ROW
  -- A new account needs level 2 of the chart's right (_plankont_guard).
BEGIN
  CALL _plankont_guard(2, NEW.Rok, NEW.symbol, NULL);
END
