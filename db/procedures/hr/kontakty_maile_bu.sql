CREATE OR REPLACE TRIGGER kontakty_maile_bu BEFORE UPDATE ON kontakty FOR EACH ROW
  -- A change of what the persons' e-mail lists are made of (the person, the
  -- medium, the address, the order) locks the persons of both sides first.
  IF (OLD.typ_medium = 3 OR NEW.typ_medium = 3)
     AND NOT (BINARY NEW.osobaGUID <=> BINARY OLD.osobaGUID AND NEW.typ_medium <=> OLD.typ_medium
              AND BINARY NEW.adres <=> BINARY OLD.adres AND NEW.idn <=> OLD.idn) THEN
    CALL _osoby_maile_lock(OLD.osobaGUID, NEW.osobaGUID);
  END IF
