CREATE OR REPLACE TRIGGER zmng_vat_e_bd BEFORE DELETE ON zmng_vat_e FOR EACH ROW
-- Only the logon session that owns an order's edit copy (_ng_e_copies)
-- writes its rows; the owners' accounts are not held.
BEGIN
  IF _sys_program_account() AND (NOT _ng_e_mine(OLD.IdnOper)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna zamówienia nie należy do tej sesji programu.';
  END IF;
END
