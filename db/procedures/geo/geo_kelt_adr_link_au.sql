CREATE OR REPLACE TRIGGER geo_kelt_adr_link_au AFTER UPDATE ON geo_kelt_adr_link FOR EACH ROW
  -- A changed address row changes its counterparty's (or counterparties') main address; the
  -- counterparty's own change time stays (no one edited the counterparty, and
  -- an open card of it must still save). The row is only marked (NULL, which
  -- differs from any stored main address): kontrah_geo_bu reads the main
  -- address once, where every write of it is read anyway.
BEGIN
  IF OLD.objTable = 'kontrah' THEN
    UPDATE @AUTH@.kontrah SET AdresGlowny = NULL, `localtime` = `localtime` WHERE GUID = OLD.objGUID;
  END IF;
  IF NEW.objTable = 'kontrah' AND NOT (OLD.objTable = 'kontrah' AND BINARY OLD.objGUID = BINARY NEW.objGUID) THEN
    -- The new owner's key is marked for a counterparty inserted with it later.
    INSERT IGNORE INTO @AUTH@.kontrah_geo_klucze (GUID) VALUES (NEW.objGUID);
    UPDATE @AUTH@.kontrah SET AdresGlowny = NULL, `localtime` = `localtime` WHERE GUID = NEW.objGUID;
  END IF;
END
