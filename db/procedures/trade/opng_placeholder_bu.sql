CREATE OR REPLACE TRIGGER opng_placeholder_bu BEFORE UPDATE ON opng FOR EACH ROW PRECEDES opng_numbers_bu
-- A placeholder header (numbers "LOCKED", deleted 1) that its save turns
-- into a document (deleted 0) keeps no "LOCKED" number: a number the save
-- did not give stays empty.
BEGIN
  IF OLD.deleted = 1 AND NEW.deleted = 0 AND OLD.nrdokfin = 'LOCKED' AND OLD.nrdokmag = 'LOCKED' THEN
    IF NEW.nrdokfin = 'LOCKED' THEN
      SET NEW.nrdokfin = '';
    END IF;
    IF NEW.nrdokmag = 'LOCKED' THEN
      SET NEW.nrdokmag = '';
    END IF;
  END IF;
END
