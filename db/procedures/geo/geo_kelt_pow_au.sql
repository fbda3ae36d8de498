CREATE OR REPLACE TRIGGER geo_kelt_pow_au AFTER UPDATE ON geo_kelt_pow FOR EACH ROW
  -- The localities of a renamed county show its new name.
BEGIN
  IF BINARY OLD.Nazwa <> BINARY NEW.Nazwa OR BINARY OLD.ID <> BINARY NEW.ID THEN
    UPDATE @AUTH@.geo_kelt_miejsca SET Polozenie = f_geo_Polozenie(ID_GMI, ID_POW) WHERE ID_POW IN (OLD.ID, NEW.ID);
  END IF;
END
