CREATE OR REPLACE TRIGGER osoby_maile_bu BEFORE UPDATE ON osoby FOR EACH ROW
  -- The e-mail list is the server's: a person given another GUID takes the
  -- list of the contacts that name the new one, and any other change of the
  -- list is made from the contacts again, so it stands as they give it
  -- whoever wrote it (the program's role may not update the column, but the
  -- server does not check the columns of an INSERT's ON DUPLICATE KEY
  -- UPDATE against the role's column rights). The contacts' own refresh
  -- writes the list it made, which this makes again alike.
  IF NOT (BINARY NEW.GUID <=> BINARY OLD.GUID AND BINARY NEW.maile <=> BINARY OLD.maile) THEN
    SET NEW.maile = _osoby_maile(NEW.GUID);
  END IF
