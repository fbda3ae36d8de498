CREATE OR REPLACE TRIGGER geo_kelt_adr_link_ai AFTER INSERT ON geo_kelt_adr_link FOR EACH ROW
  -- A new address row changes its counterparty's main address.
BEGIN
  IF NEW.objTable = 'kontrah' THEN
    UPDATE kontrah SET AdresGlowny = f_geo_AdresGlowny('kontrah', GUID) WHERE GUID = NEW.objGUID;
  END IF;
END
