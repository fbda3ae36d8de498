CREATE OR REPLACE TRIGGER oppo_e_bd BEFORE DELETE ON oppo_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows;
-- a deleted position takes from the VAT table's sums what it had added
-- (not while a whole copy is dropped or made again); a correction's
-- position that moved the rate moved two rows, so the copy is summed again
-- at its next total (_ng_e_totals).
BEGIN
  IF NOT _ng_e_mine(OLD.IdnOper_e) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
  IF @ng_e_bulk IS NULL AND NOT (OLD.e_net = 0 AND OLD.e_vat = 0 AND OLD.e_brt = 0 AND OLD.e_netwal = 0) THEN
    CALL _ng_e_vat_add(OLD.IdnOper_e, OLD.e_vat_id, -OLD.e_net, -OLD.e_vat, -OLD.e_brt, -OLD.e_netwal);
  END IF;
  IF @ng_e_bulk IS NULL AND OLD.GUIDKorPO <> '' AND OLD.e_vat_id <> OLD.idnvat_Bylo THEN
    SET @ng_e_vat_full = OLD.IdnOper_e;
  END IF;
END
