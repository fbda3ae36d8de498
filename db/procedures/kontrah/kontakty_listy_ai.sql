CREATE OR REPLACE TRIGGER kontakty_listy_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows.
  CALL _kontrah_listy_refresh(NEW.kontrGUID, 'kontakty')
