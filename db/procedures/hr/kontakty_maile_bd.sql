CREATE OR REPLACE TRIGGER kontakty_maile_bd BEFORE DELETE ON kontakty FOR EACH ROW
  -- A person's e-mail contact deleted locks the person first.
  IF OLD.typ_medium = 3 THEN
    CALL _osoby_maile_lock(OLD.osobaGUID, NULL);
  END IF
