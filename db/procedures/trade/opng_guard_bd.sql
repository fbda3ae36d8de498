CREATE OR REPLACE TRIGGER opng_guard_bd BEFORE DELETE ON opng FOR EACH ROW
-- A document of a closed period or a posted one is not deleted by the
-- program's accounts against the rules of _opng_guard_check (the register's
-- deletion, opng_rejestr_usun, refuses a posted document itself); a new
-- document's placeholder ("LOCKED", deleted 1) may always go. Nor by a
-- person without level 5 of its kind's key or outside its user group
-- (_opng_guard_rights).
BEGIN
  IF NOT (OLD.deleted = 1 AND OLD.nrdokfin = 'LOCKED' AND OLD.nrdokmag = 'LOCKED') THEN
    CALL _opng_guard_check(OLD.zaksiegowana, OLD.rodzaj, OLD.datawystaw, OLD.datasprzed, OLD.datawplywu,
                           OLD.kancelaria_kierunek);
    CALL _opng_guard_rights(OLD.GUID, OLD.rodzaj, OLD.ugrpGUID, OLD.idnuser, 1);
  END IF;
END
