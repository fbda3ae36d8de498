CREATE OR REPLACE TRIGGER kontakty_szukaj_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- A contact with an address joins the end of its counterparty's search
  -- text in one short write (the text's addresses are in no set order), so
  -- a bulk load pays no rebuild per row; a counterparty without its search
  -- row gets it made whole. A contact without an address changes nothing.
  -- A bulk load (kontrah_bulk_load) makes the search row once after its rows instead.
BEGIN
  IF NEW.kontrGUID <> '' AND NEW.adres <> '' AND IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
    UPDATE @AUTH@.kontrah_szukaj SET tekst = CONCAT_WS(' ', tekst, NEW.adres) WHERE GUID = NEW.kontrGUID;
    IF ROW_COUNT() = 0 THEN
      CALL _kontrah_szukaj_refresh(NEW.kontrGUID);
    END IF;
  END IF;
END
