CREATE OR REPLACE TRIGGER kontakty_maile_ai AFTER INSERT ON kontakty FOR EACH ROW
  -- The person's kept e-mail list follows its contacts. A bulk load
  -- (kontrah_bulk_load) makes the lists of the persons of all its contacts
  -- once after they went in instead.
  IF NEW.typ_medium = 3 AND IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
    CALL _osoby_maile_refresh(NEW.osobaGUID);
  END IF
