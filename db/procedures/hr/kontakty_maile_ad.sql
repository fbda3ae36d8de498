CREATE OR REPLACE TRIGGER kontakty_maile_ad AFTER DELETE ON kontakty FOR EACH ROW
  -- The person's kept e-mail list follows its contacts.
  IF OLD.typ_medium = 3 THEN
    CALL _osoby_maile_refresh(OLD.osobaGUID);
  END IF
