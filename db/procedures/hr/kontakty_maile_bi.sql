CREATE OR REPLACE TRIGGER kontakty_maile_bi BEFORE INSERT ON kontakty FOR EACH ROW
  -- An e-mail contact of a person locks the person before it is written
  -- (_osoby_maile_lock); other media change no list.
  IF NEW.typ_medium = 3 THEN
    CALL _osoby_maile_lock(NEW.osobaGUID, NULL);
  END IF
