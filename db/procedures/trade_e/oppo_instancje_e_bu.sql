CREATE OR REPLACE TRIGGER oppo_instancje_e_bu BEFORE UPDATE ON oppo_instancje_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
BEGIN
  IF NOT _ng_e_mine(OLD.IdnOper_e) OR (NEW.IdnOper_e <> OLD.IdnOper_e AND NOT _ng_e_mine(NEW.IdnOper_e)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
END
