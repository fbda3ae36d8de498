CREATE OR REPLACE TRIGGER dokumenty_listy_ai AFTER INSERT ON dokumenty FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows.
  CALL _kontrah_listy_refresh(NEW.Klucz, 'dokumenty')
