CREATE OR REPLACE TRIGGER oppo_e_bi BEFORE INSERT ON oppo_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
-- A new position has added nothing to the VAT table's sums yet.
BEGIN
  IF NOT _ng_e_mine(NEW.IdnOper_e) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
  IF NOT (NEW.idnvat <=> NEW.e_vat_id AND NEW.wartnet <=> NEW.e_net AND NEW.wartvat <=> NEW.e_vat
          AND NEW.wartbrt <=> NEW.e_brt AND NEW.wartnetWal <=> NEW.e_netwal) THEN
    SET NEW.ng_e_vat_dirty = 1;
  END IF;
END
