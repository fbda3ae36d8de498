CREATE OR REPLACE TRIGGER opng_vat_e_bi BEFORE INSERT ON opng_vat_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
BEGIN
  IF NOT _ng_e_mine(NEW.IdnOper_e) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
END
