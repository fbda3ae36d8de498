CREATE OR REPLACE TRIGGER geo_kelt_adr_link_bi BEFORE INSERT ON geo_kelt_adr_link FOR EACH ROW
  -- The composed address is the server's, whatever the client wrote.
BEGIN
  SET NEW.Adres = f_geo_ConcatAddr_for_ID('adres.poczt.and.info', NEW.geo_kelt_miejsca_ID, NEW.geo_kelt_adresy_ID,
                                          NEW.ZipCode, NEW.NrPos, NEW.NrLoc, NEW.AdrDescr, '', NEW.ulica_not_GUS);
END
