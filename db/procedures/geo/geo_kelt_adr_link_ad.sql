CREATE OR REPLACE TRIGGER geo_kelt_adr_link_ad AFTER DELETE ON geo_kelt_adr_link FOR EACH ROW
  -- A removed address row changes its counterparty's main address.
BEGIN
  IF OLD.objTable = 'kontrah' THEN
    UPDATE kontrah SET AdresGlowny = f_geo_AdresGlowny('kontrah', GUID) WHERE GUID = OLD.objGUID;
  END IF;
END
