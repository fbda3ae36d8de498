CREATE OR REPLACE TRIGGER opng_guard_bd BEFORE DELETE ON opng FOR EACH ROW
-- A document of a closed period or a posted one is not deleted by the
-- program's accounts against the rules of _opng_guard_check (the register's
-- deletion, opng_rejestr_usun, refuses a posted document itself); a new
-- document's placeholder ("LOCKED", deleted 1) may always go. A numbered
-- sales document (_opng_number_own) leaves only by the register's deletion
-- to the bin, where it stays with its number: a plain DELETE would take the
-- header and leave its positions, their stock and its number's place
-- behind. Nor is a document deleted by a person without level 5 of its
-- kind's key or outside its user group (_opng_guard_rights). The owners'
-- accounts (_sys_program_account() false) are not held.
BEGIN
  IF NOT (OLD.deleted = 1 AND OLD.nrdokfin = 'LOCKED' AND OLD.nrdokmag = 'LOCKED') THEN
    CALL _opng_guard_check(OLD.zaksiegowana, OLD.rodzaj, OLD.datawystaw, OLD.datasprzed, OLD.datawplywu,
                           OLD.kancelaria_kierunek);
    IF _opng_number_own(OLD.rodzaj, OLD.nrdokfin) AND _sys_program_account() THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Dokumentu nie usuwa się poleceniem DELETE: dokument usuwa się w rejestrze operacji (do kosza).';
    END IF;
    CALL _opng_guard_rights(OLD.GUID, OLD.rodzaj, OLD.ugrpGUID, OLD.idnuser, 1);
  END IF;
END
