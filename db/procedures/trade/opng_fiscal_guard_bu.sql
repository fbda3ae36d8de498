CREATE OR REPLACE TRIGGER opng_fiscal_guard_bu BEFORE UPDATE ON opng FOR EACH ROW
-- A receipt (kinds 0 and 2) once fiscalised (paragon_printed) keeps what
-- the fiscal printer printed: the program's accounts cannot change its
-- kind, amounts, dates, counterparty or numbers, take its print flag back,
-- or delete it. The window opens such a receipt read-only; this is the
-- check a station's own account cannot pass by. The owners' accounts
-- (_sys_program_account() false) are not held. The mark alone is taken
-- back by opng_status_zmien, which checks the person's right and notes the
-- change in _opng_fiscal_unlock for its connection while it runs.
BEGIN
  IF OLD.paragon_printed <> 0 AND OLD.rodzaj IN (0, 2) AND _sys_program_account()
     AND NOT (NEW.rodzaj <=> OLD.rodzaj AND NEW.netto <=> OLD.netto AND NEW.vat <=> OLD.vat
              AND NEW.brutto <=> OLD.brutto AND NEW.nettowal <=> OLD.nettowal
              AND NEW.datawystaw <=> OLD.datawystaw AND NEW.datasprzed <=> OLD.datasprzed
              AND NEW.kontrGUID <=> OLD.kontrGUID AND NEW.nrdokfin <=> OLD.nrdokfin
              AND NEW.deleted <=> OLD.deleted
              AND (NEW.paragon_printed <> 0
                   OR EXISTS (SELECT 1 FROM @AUTH@._opng_fiscal_unlock u
                               WHERE u.connection_id = CONNECTION_ID() AND u.GUID = OLD.GUID))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument ten został już zafiskalizowany i nie podlega edycji!';
  END IF;
END
