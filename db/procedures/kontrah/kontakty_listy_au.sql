CREATE OR REPLACE TRIGGER kontakty_listy_au AFTER UPDATE ON kontakty FOR EACH ROW
  -- A row moved to another counterparty changes the lists of both; a change
  -- of nothing the list shows changes none.
BEGIN
  IF NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID AND NEW.typ_medium <=> OLD.typ_medium AND NEW.nieaktywny <=> OLD.nieaktywny AND
          BINARY NEW.opis <=> BINARY OLD.opis AND BINARY NEW.adres <=> BINARY OLD.adres) THEN
    CALL _kontrah_listy_refresh(OLD.kontrGUID, 'kontakty');
    IF NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID) THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'kontakty');
    END IF;
  END IF;
END
