CREATE OR REPLACE TRIGGER kontakty_szukaj_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- The counterparty's search row takes its contact addresses again.
BEGIN
  IF NEW.kontrGUID <> '' THEN
    CALL _kontrah_szukaj_refresh(NEW.kontrGUID);
  END IF;
END
