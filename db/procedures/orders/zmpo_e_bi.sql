CREATE OR REPLACE TRIGGER zmpo_e_bi BEFORE INSERT ON zmpo_e FOR EACH ROW
-- Only the logon session that owns an order's edit copy (_ng_e_copies)
-- writes its rows; the owners' accounts are not held. A new position is
-- counted at the next recount.
BEGIN
  IF _sys_program_account() AND (NOT _ng_e_mine(NEW.idnng)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna zamówienia nie należy do tej sesji programu.';
  END IF;
  SET NEW.ng_e_dirty = 1;
END
