CREATE OR REPLACE TRIGGER rachbankowe_listy_au AFTER UPDATE ON rachbankowe FOR EACH ROW
  -- A row moved to another counterparty changes the lists of both; a change
  -- of nothing the list shows changes none.
BEGIN
  IF NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID AND BINARY NEW.NrRachunku <=> BINARY OLD.NrRachunku) THEN
    CALL _kontrah_listy_refresh(OLD.kontrGUID, 'konta');
    IF NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID) THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'konta');
    END IF;
  END IF;
END
