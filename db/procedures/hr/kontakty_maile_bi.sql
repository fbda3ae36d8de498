CREATE OR REPLACE TRIGGER kontakty_maile_bi BEFORE INSERT ON kontakty FOR EACH ROW
  -- An e-mail contact of a person locks the person before it is written
  -- (_osoby_maile_lock); other media change no list. A bulk load
  -- (kontrah_bulk_load) locks the persons of all its contacts before they
  -- go in instead.
  IF NEW.typ_medium = 3 AND IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
    CALL _osoby_maile_lock(NEW.osobaGUID, NULL);
  END IF
