CREATE OR REPLACE TRIGGER kontrah_branze_listy_ai AFTER INSERT ON kontrah_branze FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows.
  CALL _kontrah_listy_refresh(NEW.kontrGUID, 'branze')
