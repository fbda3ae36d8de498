CREATE OR REPLACE TRIGGER opng_numbers_bu BEFORE UPDATE ON opng FOR EACH ROW
-- The header's numbers without their blanks, and the unique key of the
-- firm's own financial numbers (_opng_nrdokfin_uq). Whatever a client sends
-- for these columns is replaced. For the program's accounts, a sales
-- document's number the server issued (_opng_number_own) never changes,
-- and one is set only to the number a numbering routine of this connection
-- is writing into this header (_opng_number_note); the owners' accounts
-- are not held.
BEGIN
  -- Compared as bytes: the column's collation holds "fv 1" and "FV 1 " equal.
  IF NOT (BINARY NEW.nrdokfin <=> BINARY OLD.nrdokfin AND NEW.rodzaj <=> OLD.rodzaj) AND _sys_program_account() THEN
    -- An issued number stays, and so does the kind it was counted under.
    IF _opng_number_own(OLD.rodzaj, OLD.nrdokfin) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Raz nadanego numeru dokumentu nie można zmienić.';
    END IF;
    -- The note is asked first: a number the draw writes reads no kind (a
    -- read in a trigger locks what it reads, and a kind's row may be held).
    IF NOT EXISTS (SELECT 1 FROM @AUTH@._opng_number_note
                    WHERE connection_id = CONNECTION_ID() AND idn = OLD.idn AND BINARY nrdokfin = BINARY NEW.nrdokfin)
       AND _opng_number_own(NEW.rodzaj, NEW.nrdokfin) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer dokumentu nadaje serwer przy zapisie.';
    END IF;
  END IF;
  SET NEW.nrdokfin_norm = REPLACE(NEW.nrdokfin, ' ', ''),
      NEW.nrwewn_norm = REPLACE(NEW.nrwewn, ' ', ''),
      NEW.nrdokfin_uq = _opng_nrdokfin_uq(NEW.rodzaj, NEW.nrdokfin, NEW.datawystaw, NEW.deleted);
END
