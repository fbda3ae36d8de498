CREATE OR REPLACE TRIGGER kontrah_geo_bi BEFORE INSERT ON kontrah FOR EACH ROW
  -- The main address is the server's, whatever the client wrote: composed
  -- from the address rows as f_geo_AdresGlowny composes it (type F, else
  -- another; of several, the last in order), read here in the trigger's own
  -- statement: a stored function called per inserted counterparty cost a
  -- bulk load more than the read itself.
BEGIN
  SET NEW.AdresGlowny = IFNULL((SELECT SUBSTRING(MAX(CONCAT(l.AdrTyp LIKE '%;F;%', l.Adres)), 2)
                                  FROM @AUTH@.geo_kelt_adr_link l
                                 WHERE l.objGUID = NEW.GUID AND l.objTable = 'kontrah'), '');
END
