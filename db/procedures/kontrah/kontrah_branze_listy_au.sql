CREATE OR REPLACE TRIGGER kontrah_branze_listy_au AFTER UPDATE ON kontrah_branze FOR EACH ROW
  -- A row moved to another counterparty changes the lists of both; a change
  -- of nothing the list shows changes none.
BEGIN
  IF NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID AND BINARY NEW.treenode <=> BINARY OLD.treenode) THEN
    CALL _kontrah_listy_refresh(OLD.kontrGUID, 'branze');
    IF NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID) THEN
      CALL _kontrah_listy_refresh(NEW.kontrGUID, 'branze');
    END IF;
  END IF;
END
