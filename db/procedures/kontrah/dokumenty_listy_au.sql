CREATE OR REPLACE TRIGGER dokumenty_listy_au AFTER UPDATE ON dokumenty FOR EACH ROW
  -- A row moved to another counterparty changes the lists of both; a change
  -- of nothing the list shows changes none.
BEGIN
  IF NOT (BINARY NEW.Klucz <=> BINARY OLD.Klucz AND BINARY NEW.Tabela <=> BINARY OLD.Tabela) THEN
    CALL _kontrah_listy_refresh(OLD.Klucz, 'dokumenty');
    IF NOT (BINARY NEW.Klucz <=> BINARY OLD.Klucz) THEN
      CALL _kontrah_listy_refresh(NEW.Klucz, 'dokumenty');
    END IF;
  END IF;
END
