CREATE OR REPLACE TRIGGER kontakty_szukaj_au AFTER UPDATE ON kontakty FOR EACH ROW
  -- The counterparty's search row takes its contact addresses again.
BEGIN
  IF NOT (OLD.kontrGUID <=> NEW.kontrGUID AND OLD.adres <=> NEW.adres) THEN
    IF OLD.kontrGUID <> '' AND NOT (OLD.kontrGUID <=> NEW.kontrGUID) THEN
      CALL _kontrah_szukaj_refresh(OLD.kontrGUID);
    END IF;
    IF NEW.kontrGUID <> '' THEN
      CALL _kontrah_szukaj_refresh(NEW.kontrGUID);
    END IF;
  END IF;
END
