CREATE OR REPLACE TRIGGER kontrah_szukaj_ai AFTER INSERT ON kontrah FOR EACH ROW
  -- The new counterparty's search row.
  CALL _kontrah_szukaj_refresh(NEW.GUID)
