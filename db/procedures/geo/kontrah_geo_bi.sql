CREATE OR REPLACE TRIGGER kontrah_geo_bi BEFORE INSERT ON kontrah FOR EACH ROW
  -- The main address is the server's, whatever the client wrote.
BEGIN
  SET NEW.AdresGlowny = f_geo_AdresGlowny('kontrah', NEW.GUID);
END
