CREATE OR REPLACE TRIGGER geo_kelt_adr_link_ad AFTER DELETE ON geo_kelt_adr_link FOR EACH ROW
  -- A removed address row changes its counterparty's main address; the
  -- counterparty's own change time stays (no one edited the counterparty, and
  -- an open card of it must still save). The row is only marked (NULL, which
  -- differs from any stored main address): kontrah_geo_bu reads the main
  -- address once, where every write of it is read anyway.
BEGIN
  IF OLD.objTable = 'kontrah' THEN
    UPDATE @AUTH@.kontrah SET AdresGlowny = NULL, `localtime` = `localtime` WHERE GUID = OLD.objGUID;
  END IF;
END
