CREATE OR REPLACE TRIGGER geo_kelt_adr_link_ad AFTER DELETE ON geo_kelt_adr_link FOR EACH ROW
  -- A removed address row changes its counterparty's main address; the
  -- counterparty's own change time stays (no one edited the counterparty, and
  -- an open card of it must still save).
BEGIN
  IF OLD.objTable = 'kontrah' THEN
    UPDATE @AUTH@.kontrah SET AdresGlowny = f_geo_AdresGlowny('kontrah', GUID), `localtime` = `localtime` WHERE GUID = OLD.objGUID;
  END IF;
END
