CREATE OR REPLACE TRIGGER kontrah_geo_bu BEFORE UPDATE ON kontrah FOR EACH ROW
  -- The main address is read again when a statement writes it (the address
  -- rows' triggers mark it with NULL, a client's stale copy would write it)
  -- or the key changes; other changes of the row keep it as it stands.
BEGIN
  IF NOT (BINARY NEW.AdresGlowny <=> BINARY OLD.AdresGlowny) OR BINARY NEW.GUID <> BINARY OLD.GUID THEN
    SET NEW.AdresGlowny = f_geo_AdresGlowny('kontrah', NEW.GUID);
  END IF;
END
