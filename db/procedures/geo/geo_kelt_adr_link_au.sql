CREATE OR REPLACE TRIGGER geo_kelt_adr_link_au AFTER UPDATE ON geo_kelt_adr_link FOR EACH ROW
  -- A changed address row changes its counterparty's (or counterparties') main address.
BEGIN
  IF OLD.objTable = 'kontrah' THEN
    UPDATE kontrah SET AdresGlowny = f_geo_AdresGlowny('kontrah', GUID) WHERE GUID = OLD.objGUID;
  END IF;
  IF NEW.objTable = 'kontrah' AND NOT (OLD.objTable = 'kontrah' AND BINARY OLD.objGUID = BINARY NEW.objGUID) THEN
    UPDATE kontrah SET AdresGlowny = f_geo_AdresGlowny('kontrah', GUID) WHERE GUID = NEW.objGUID;
  END IF;
END
