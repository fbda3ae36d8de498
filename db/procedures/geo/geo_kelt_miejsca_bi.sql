CREATE OR REPLACE TRIGGER geo_kelt_miejsca_bi BEFORE INSERT ON geo_kelt_miejsca FOR EACH ROW
  -- The units' text is the server's, whatever the client wrote.
BEGIN
  SET NEW.Polozenie = f_geo_Polozenie(NEW.ID_GMI, NEW.ID_POW);
END
