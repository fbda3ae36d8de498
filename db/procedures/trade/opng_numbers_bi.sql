CREATE OR REPLACE TRIGGER opng_numbers_bi BEFORE INSERT ON opng FOR EACH ROW
-- The header's numbers without their blanks, and the unique key of the
-- firm's own financial numbers (_opng_nrdokfin_uq). Whatever a client sends
-- for these columns is replaced. A new sales document of a kind the server
-- numbers comes without its number (_opng_number_own): the program's
-- accounts get it from the save's draw, never from their own text; the
-- owners' accounts (_sys_program_account() false: a load, an import) are
-- not held.
BEGIN
  IF _opng_number_own(NEW.rodzaj, NEW.nrdokfin) AND _sys_program_account() THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Numer dokumentu nadaje serwer przy zapisie: nowy dokument nie może przyjść z numerem.';
  END IF;
  SET NEW.nrdokfin_norm = REPLACE(NEW.nrdokfin, ' ', ''),
      NEW.nrwewn_norm = REPLACE(NEW.nrwewn, ' ', ''),
      NEW.nrdokfin_uq = _opng_nrdokfin_uq(NEW.rodzaj, NEW.nrdokfin, NEW.datawystaw, NEW.deleted);
END
