CREATE OR REPLACE TRIGGER ng_e_rec_bu BEFORE UPDATE ON ng_e_rec FOR EACH ROW
-- Only the logon session that owns the document's edit copy writes its
-- wizard record.
BEGIN
  IF NOT _ng_e_mine(OLD.GUID) OR (NEW.GUID <> OLD.GUID AND NOT _ng_e_mine(NEW.GUID)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
END
