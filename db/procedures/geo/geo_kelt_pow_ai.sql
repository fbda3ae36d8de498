CREATE OR REPLACE TRIGGER geo_kelt_pow_ai AFTER INSERT ON geo_kelt_pow FOR EACH ROW
  -- Localities loaded before their county show it.
BEGIN
  UPDATE @AUTH@.geo_kelt_miejsca SET Polozenie = f_geo_Polozenie(ID_GMI, ID_POW) WHERE ID_POW = NEW.ID;
END
