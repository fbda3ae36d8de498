CREATE OR REPLACE TRIGGER kontakty_maile_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- The person's kept e-mail list follows its contacts.
  IF NEW.typ_medium = 3 THEN
    CALL _osoby_maile_refresh(NEW.osobaGUID);
  END IF
