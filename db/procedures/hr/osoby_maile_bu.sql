CREATE OR REPLACE TRIGGER osoby_maile_bu BEFORE UPDATE ON osoby FOR EACH ROW
  -- A person given another GUID takes the e-mail list of the contacts that
  -- name the new one.
  IF NOT (BINARY NEW.GUID <=> BINARY OLD.GUID) THEN
    SET NEW.maile = _osoby_maile(NEW.GUID);
  END IF
