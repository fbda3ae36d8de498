CREATE OR REPLACE TRIGGER osoby_kontr_symbol_bi BEFORE INSERT ON osoby FOR EACH ROW
  -- A new person's counterparty symbol is the server's, read from the
  -- counterparty it names, whatever the statement gave.
  SET NEW.kontr_symbol = _osoby_kontr_symbol(NEW.kontrGUID)
