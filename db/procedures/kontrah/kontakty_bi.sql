CREATE OR REPLACE TRIGGER kontakty_bi BEFORE INSERT ON kontakty FOR EACH ROW
  -- A row written without a key gets a new braced GUID. An e-mail contact
  -- of a person locks the person before it is written (_osoby_maile_lock),
  -- as the person's kept list will change; other media change no list. A
  -- bulk load (kontrah_bulk_load) locks the persons of all its contacts
  -- before they go in instead. One trigger for both, and each condition
  -- alone: a row pays one call of a trigger, and a row of a bulk load reads
  -- the deferral only for an e-mail contact.
BEGIN
  IF IFNULL(NEW.GUID, '') = '' THEN
    SET NEW.GUID = CONCAT('{', UPPER(UUID()), '}');
  END IF;
  IF NEW.typ_medium = 3 THEN
    IF NOT IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) THEN
      CALL _osoby_maile_lock(NEW.osobaGUID, NULL);
    END IF;
  END IF;
END
