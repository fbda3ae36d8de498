CREATE OR REPLACE TRIGGER osoby_kontr_symbol_bu BEFORE UPDATE ON osoby FOR EACH ROW
  -- A person given another counterparty takes its symbol; any other change
  -- leaves it (the program's role may not write it).
  IF NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID) THEN
    SET NEW.kontr_symbol = _osoby_kontr_symbol(NEW.kontrGUID);
  END IF
