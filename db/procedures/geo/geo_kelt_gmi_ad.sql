CREATE OR REPLACE TRIGGER geo_kelt_gmi_ad AFTER DELETE ON geo_kelt_gmi FOR EACH ROW
  -- Localities of a removed commune no longer show it.
BEGIN
  UPDATE @AUTH@.geo_kelt_miejsca SET Polozenie = f_geo_Polozenie(ID_GMI, ID_POW) WHERE ID_GMI = OLD.ID;
END
