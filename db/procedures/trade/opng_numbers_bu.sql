CREATE OR REPLACE TRIGGER opng_numbers_bu BEFORE UPDATE ON opng FOR EACH ROW
-- The header's numbers without their blanks, and the unique key of the
-- firm's own financial numbers (_opng_nrdokfin_uq). Whatever a client sends
-- for these columns is replaced.
BEGIN
  SET NEW.nrdokfin_norm = REPLACE(NEW.nrdokfin, ' ', ''),
      NEW.nrwewn_norm = REPLACE(NEW.nrwewn, ' ', ''),
      NEW.nrdokfin_uq = _opng_nrdokfin_uq(NEW.rodzaj, NEW.nrdokfin, NEW.datawystaw, NEW.deleted);
END
