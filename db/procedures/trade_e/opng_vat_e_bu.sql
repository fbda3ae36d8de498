CREATE OR REPLACE TRIGGER opng_vat_e_bu BEFORE UPDATE ON opng_vat_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows;
-- a row says what was typed into it as 0, 1 or 2 (Fixed).
BEGIN
  IF NOT _ng_e_mine(OLD.IdnOper_e) OR (NEW.IdnOper_e <> OLD.IdnOper_e AND NOT _ng_e_mine(NEW.IdnOper_e)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
  IF NEW.Fixed NOT IN (0, 1, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany sposób edycji wiersza tabeli VAT.';
  END IF;
END
