CREATE OR REPLACE TRIGGER kontakty_szukaj_ad AFTER DELETE ON kontakty FOR EACH ROW
  -- The counterparty's search row takes its contact addresses again.
BEGIN
  IF OLD.kontrGUID <> '' THEN
    CALL _kontrah_szukaj_refresh(OLD.kontrGUID);
  END IF;
END
