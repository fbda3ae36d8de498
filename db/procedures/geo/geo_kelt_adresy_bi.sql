CREATE OR REPLACE TRIGGER geo_kelt_adresy_bi BEFORE INSERT ON geo_kelt_adresy FOR EACH ROW
  -- The locality's name is the server's, whatever the client wrote.
BEGIN
  SET NEW.Miejscowosc = IFNULL((SELECT m.Nazwa FROM @AUTH@.geo_kelt_miejsca m WHERE m.ID = NEW.ID_Miejsca), '');
END
