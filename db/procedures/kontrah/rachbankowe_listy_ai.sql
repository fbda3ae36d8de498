CREATE OR REPLACE TRIGGER rachbankowe_listy_ai AFTER INSERT ON rachbankowe FOR EACH ROW
  -- The counterparty's kept list in the register follows its rows.
  CALL _kontrah_listy_refresh(NEW.kontrGUID, 'konta')
