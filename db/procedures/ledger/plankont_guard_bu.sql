CREATE OR REPLACE TRIGGER plankont_guard_bu BEFORE UPDATE ON plankont FOR EACH ROW
  -- A change of an account needs level 4 of the chart's right, the count of
  -- its sub-accounts alone (an account made under it) level 2; an account
  -- named by ledger lines of its year keeps its symbol and year unless an
  -- administrator changes them (_plankont_guard).
BEGIN
  IF NOT (BINARY NEW.symbol <=> BINARY OLD.symbol AND NEW.Rok <=> OLD.Rok) THEN
    CALL _plankont_guard(4, OLD.Rok, OLD.symbol, 'Nie można zmienić konta używanego w zapisach księgowych');
  ELSEIF BINARY NEW.guid <=> BINARY OLD.guid AND BINARY NEW.symbol_fmt <=> BINARY OLD.symbol_fmt
     AND BINARY NEW.analityka <=> BINARY OLD.analityka AND BINARY NEW.nazwa <=> BINARY OLD.nazwa
     AND NEW.Poziom <=> OLD.Poziom AND NEW.dl_potomka <=> OLD.dl_potomka AND NEW.pozabilans <=> OLD.pozabilans
     AND NEW.rozrach <=> OLD.rozrach AND NEW.status <=> OLD.status AND NEW.zablokowane <=> OLD.zablokowane
     AND BINARY NEW.obcyGUID <=> BINARY OLD.obcyGUID AND BINARY NEW.ugrpGUID <=> BINARY OLD.ugrpGUID
     AND NEW.katcol0 <=> OLD.katcol0 AND NEW.katcol1 <=> OLD.katcol1 AND NEW.katcol2 <=> OLD.katcol2
     AND NEW.katcol3 <=> OLD.katcol3 AND NEW.katcol4 <=> OLD.katcol4
     AND BINARY NEW.kategoria <=> BINARY OLD.kategoria
     AND BINARY NEW.guid_poprzedni_rok <=> BINARY OLD.guid_poprzedni_rok THEN
    CALL _plankont_guard(2, OLD.Rok, OLD.symbol, NULL);
  ELSE
    CALL _plankont_guard(4, OLD.Rok, OLD.symbol, NULL);
  END IF;
END
