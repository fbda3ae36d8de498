CREATE OR REPLACE TRIGGER oppo_corr_e_bd BEFORE DELETE ON oppo_corr_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
BEGIN
  IF NOT _ng_e_mine(OLD.IdnOper_corr) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
END
