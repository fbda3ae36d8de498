CREATE OR REPLACE TRIGGER geo_kelt_adr_link_ai AFTER INSERT ON geo_kelt_adr_link FOR EACH ROW
  -- A new address row changes its counterparty's main address; the
  -- counterparty's own change time stays (no one edited the counterparty, and
  -- an open card of it must still save). The row is only marked (NULL, which
  -- differs from any stored main address): kontrah_geo_bu reads the main
  -- address once, where every write of it is read anyway. The key is marked
  -- first (kontrah_geo_klucze), so a counterparty inserted with it later
  -- reads its address rows.
BEGIN
  IF NEW.objTable = 'kontrah' THEN
    INSERT IGNORE INTO @AUTH@.kontrah_geo_klucze (GUID) VALUES (NEW.objGUID);
    UPDATE @AUTH@.kontrah SET AdresGlowny = NULL, `localtime` = `localtime` WHERE GUID = NEW.objGUID;
  END IF;
END
