CREATE OR REPLACE TRIGGER matrab_bi BEFORE INSERT ON matrab FOR EACH ROW
-- A row written without the editor (an import, another module) gets its
-- GUID, and the kinds its filled columns show when it names no goods or
-- no counterparty of its own.
BEGIN
  IF NEW.GUID IS NULL OR NEW.GUID = '' THEN
    SET NEW.GUID = CONCAT('{', UPPER(UUID()), '}');
  END IF;
  IF NEW.rodzaj_rabatu_dla_t = 0 AND NEW.GuidT = '' THEN
    SET NEW.rodzaj_rabatu_dla_t = CASE WHEN NEW.klasarabattowar <> 0 THEN 2 WHEN NEW.towar <> '' THEN 1 ELSE 0 END;
  END IF;
  IF NEW.rodzaj_rabatu_dla_k = 0 AND NEW.GuidK = '' THEN
    SET NEW.rodzaj_rabatu_dla_k = CASE WHEN NEW.klasarabatkontrah <> 0 THEN 2 WHEN NEW.kontrahent <> '' THEN 1 ELSE 0 END;
  END IF;
END
