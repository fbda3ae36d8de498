CREATE OR REPLACE TRIGGER oppo_e_bu BEFORE UPDATE ON oppo_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
-- A change of what the calculator reads marks the position for the next
-- recalculation (unless the statement sets the mark itself, as the
-- recalculation does); values that differ from what the position added to
-- the VAT table's sums mark it for the next move of the sums. Only columns
-- of the row are touched here, so a write of many positions stays cheap.
-- The apply's own statements on the copy it applies, whose owner the
-- apply checked first, run with the positions' deferral (oppo_bulk_seq
-- odd, which only definer routines can make so and make even again on
-- every exit): their rows skip the owner's check, which for each row reads
-- the owners' table. The deferral is read in a test of its own.
BEGIN
  IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
    IF NOT _ng_e_mine(OLD.IdnOper_e) OR (NEW.IdnOper_e <> OLD.IdnOper_e AND NOT _ng_e_mine(NEW.IdnOper_e)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
    END IF;
  END IF;
  IF NEW.ng_e_dirty <=> OLD.ng_e_dirty AND NOT (
       NEW.ilosc <=> OLD.ilosc AND NEW.cenanet <=> OLD.cenanet AND NEW.rabat <=> OLD.rabat
       AND NEW.wspolplatnosc <=> OLD.wspolplatnosc AND NEW.idnvat <=> OLD.idnvat
       AND NEW.Rodzaj_Przeliczenia <=> OLD.Rodzaj_Przeliczenia AND NEW.CenaNetWalzRab <=> OLD.CenaNetWalzRab
       AND NEW.wartnetWal <=> OLD.wartnetWal AND NEW.wartbrt <=> OLD.wartbrt AND NEW.cenabrt <=> OLD.cenabrt
       AND NEW.kurs <=> OLD.kurs AND NEW.koszt_nabycia <=> OLD.koszt_nabycia AND NEW.wartclo <=> OLD.wartclo
       AND NEW.oplata_produktowa <=> OLD.oplata_produktowa) THEN
    SET NEW.ng_e_dirty = 1;
  END IF;
  IF NEW.IdnOper_e <> OLD.IdnOper_e OR NOT (NEW.idnvat <=> NEW.e_vat_id AND NEW.wartnet <=> NEW.e_net
       AND NEW.wartvat <=> NEW.e_vat AND NEW.wartbrt <=> NEW.e_brt AND NEW.wartnetWal <=> NEW.e_netwal) THEN
    SET NEW.ng_e_vat_dirty = 1;
  END IF;
END
