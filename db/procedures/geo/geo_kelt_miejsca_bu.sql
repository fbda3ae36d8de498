CREATE OR REPLACE TRIGGER geo_kelt_miejsca_bu BEFORE UPDATE ON geo_kelt_miejsca FOR EACH ROW
  -- The units' text follows the locality's units and their names (the units'
  -- triggers update the localities of a renamed unit).
BEGIN
  SET NEW.Polozenie = f_geo_Polozenie(NEW.ID_GMI, NEW.ID_POW);
END
