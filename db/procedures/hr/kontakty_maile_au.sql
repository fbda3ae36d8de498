CREATE OR REPLACE TRIGGER kontakty_maile_au AFTER UPDATE ON kontakty FOR EACH ROW
  -- The lists of the persons on both sides of the change are made again; a
  -- change of nothing they are made of changes none.
BEGIN
  IF (OLD.typ_medium = 3 OR NEW.typ_medium = 3)
     AND NOT (BINARY NEW.osobaGUID <=> BINARY OLD.osobaGUID AND NEW.typ_medium <=> OLD.typ_medium
              AND BINARY NEW.adres <=> BINARY OLD.adres AND NEW.idn <=> OLD.idn) THEN
    CALL _osoby_maile_refresh(OLD.osobaGUID);
    IF NOT (NEW.osobaGUID <=> OLD.osobaGUID) THEN
      CALL _osoby_maile_refresh(NEW.osobaGUID);
    END IF;
  END IF;
END
