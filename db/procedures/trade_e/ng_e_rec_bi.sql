CREATE OR REPLACE TRIGGER ng_e_rec_bi BEFORE INSERT ON ng_e_rec FOR EACH ROW
-- A new document's wizard record belongs to its edit copy: only the logon
-- session that owns the copy writes it, so no one else can change it or
-- name a counterparty in it (a counterparty named here is not merged while
-- its document is edited).
BEGIN
  IF NOT _ng_e_mine(NEW.GUID) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
END
