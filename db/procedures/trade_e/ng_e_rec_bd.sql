CREATE OR REPLACE TRIGGER ng_e_rec_bd BEFORE DELETE ON ng_e_rec FOR EACH ROW
-- Only the logon session that owns the document's edit copy deletes its
-- wizard record (dropping a copy deletes it with the copy).
BEGIN
  IF NOT _ng_e_mine(OLD.GUID) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
END
