CREATE OR REPLACE TRIGGER geo_kelt_pow_ad AFTER DELETE ON geo_kelt_pow FOR EACH ROW
  -- Localities of a removed county no longer show it.
BEGIN
  UPDATE @AUTH@.geo_kelt_miejsca SET Polozenie = f_geo_Polozenie(ID_GMI, ID_POW) WHERE ID_POW = OLD.ID;
END
