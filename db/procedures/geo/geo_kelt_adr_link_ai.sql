CREATE OR REPLACE TRIGGER geo_kelt_adr_link_ai AFTER INSERT ON geo_kelt_adr_link FOR EACH ROW
  -- A new address row changes its counterparty's main address; the
  -- counterparty's own change time stays (no one edited the counterparty, and
  -- an open card of it must still save).
BEGIN
  IF NEW.objTable = 'kontrah' THEN
    UPDATE @AUTH@.kontrah SET AdresGlowny = f_geo_AdresGlowny('kontrah', GUID), `localtime` = `localtime` WHERE GUID = NEW.objGUID;
  END IF;
END
