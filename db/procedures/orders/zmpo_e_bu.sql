CREATE OR REPLACE TRIGGER zmpo_e_bu BEFORE UPDATE ON zmpo_e FOR EACH ROW
-- Only the logon session that owns an order's edit copy (_ng_e_copies)
-- writes its rows; the owners' accounts are not held. A change of what the
-- values are counted from marks the position for the next recount (unless
-- the statement sets the mark itself, as the recount does).
BEGIN
  IF _sys_program_account() AND (NOT _ng_e_mine(OLD.idnng) OR (NEW.idnng <> OLD.idnng AND NOT _ng_e_mine(NEW.idnng))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna zamówienia nie należy do tej sesji programu.';
  END IF;
  IF NEW.ng_e_dirty <=> OLD.ng_e_dirty AND NOT (
       NEW.ilosc <=> OLD.ilosc AND NEW.cenanet <=> OLD.cenanet AND NEW.rabat <=> OLD.rabat AND NEW.idnvat <=> OLD.idnvat
       AND NEW.kurs <=> OLD.kurs AND NEW.waga_jedn <=> OLD.waga_jedn AND NEW.wartnet <=> OLD.wartnet
       AND NEW.wartvat <=> OLD.wartvat AND NEW.wartnetWal <=> OLD.wartnetWal AND NEW.wartbrt <=> OLD.wartbrt
       AND NEW.ExtFlags <=> OLD.ExtFlags) THEN
    SET NEW.ng_e_dirty = 1;
  END IF;
END
