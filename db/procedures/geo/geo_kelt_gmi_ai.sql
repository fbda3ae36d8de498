CREATE OR REPLACE TRIGGER geo_kelt_gmi_ai AFTER INSERT ON geo_kelt_gmi FOR EACH ROW
  -- Localities loaded before their commune show it.
BEGIN
  UPDATE @AUTH@.geo_kelt_miejsca SET Polozenie = f_geo_Polozenie(ID_GMI, ID_POW) WHERE ID_GMI = NEW.ID;
END
