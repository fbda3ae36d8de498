CREATE OR REPLACE TRIGGER geo_kelt_gmi_au AFTER UPDATE ON geo_kelt_gmi FOR EACH ROW
  -- The localities of a renamed commune show its new name.
BEGIN
  IF BINARY OLD.Nazwa <> BINARY NEW.Nazwa OR BINARY OLD.ID <> BINARY NEW.ID THEN
    UPDATE @AUTH@.geo_kelt_miejsca SET Polozenie = f_geo_Polozenie(ID_GMI, ID_POW) WHERE ID_GMI IN (OLD.ID, NEW.ID);
  END IF;
END
