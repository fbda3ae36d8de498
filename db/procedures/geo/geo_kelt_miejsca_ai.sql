CREATE OR REPLACE TRIGGER geo_kelt_miejsca_ai AFTER INSERT ON geo_kelt_miejsca FOR EACH ROW
  -- Streets loaded before their locality take its name.
BEGIN
  UPDATE @AUTH@.geo_kelt_adresy SET Miejscowosc = NEW.Nazwa WHERE ID_Miejsca = NEW.ID;
END
