CREATE OR REPLACE TRIGGER kontrah_szukaj_ad AFTER DELETE ON kontrah FOR EACH ROW
  -- The counterparty's search row goes with it.
  CALL _kontrah_szukaj_refresh(OLD.GUID)
