CREATE OR REPLACE TRIGGER osoby_maile_bi BEFORE INSERT ON osoby FOR EACH ROW
  -- A new person's e-mail list is the server's, made from the contacts
  -- that already name its GUID, whatever the statement gave.
  SET NEW.maile = _osoby_maile(NEW.GUID)
