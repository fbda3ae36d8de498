CREATE OR REPLACE TRIGGER geo_kelt_miejsca_au AFTER UPDATE ON geo_kelt_miejsca FOR EACH ROW
  -- The streets of a renamed locality show its new name (the streets'
  -- trigger reads it).
BEGIN
  IF BINARY OLD.Nazwa <> BINARY NEW.Nazwa OR BINARY OLD.ID <> BINARY NEW.ID THEN
    UPDATE @AUTH@.geo_kelt_adresy SET Miejscowosc = NEW.Nazwa WHERE ID_Miejsca IN (OLD.ID, NEW.ID);
  END IF;
END
