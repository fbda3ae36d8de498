CREATE OR REPLACE TRIGGER geo_kelt_adresy_bu BEFORE UPDATE ON geo_kelt_adresy FOR EACH ROW
  -- The locality's name follows the street's locality and its name (the
  -- localities' triggers update the streets of a renamed locality).
BEGIN
  SET NEW.Miejscowosc = IFNULL((SELECT m.Nazwa FROM @AUTH@.geo_kelt_miejsca m WHERE m.ID = NEW.ID_Miejsca), '');
END
