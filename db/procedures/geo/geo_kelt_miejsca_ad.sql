CREATE OR REPLACE TRIGGER geo_kelt_miejsca_ad AFTER DELETE ON geo_kelt_miejsca FOR EACH ROW
  -- Streets of a removed locality show no locality.
BEGIN
  UPDATE @AUTH@.geo_kelt_adresy SET Miejscowosc = '' WHERE ID_Miejsca = OLD.ID;
END
