CREATE OR REPLACE TRIGGER zmpo_quantity_bu BEFORE UPDATE ON zmpo FOR EACH ROW FOLLOWS zmpo_guard_bu
-- An order line's quantity is never set below what its documents realised
-- already (beyond 0.00001), whatever road changes it: a goods line only (a
-- service or a returnable package may be ordered below its realised
-- quantity). A change of the realised quantity alone (a realising
-- document's save) is not held: over-realisation is a state the register
-- shows. The owners' accounts are not held.
BEGIN
  IF _sys_program_account() AND NOT (NEW.ilosc <=> OLD.ilosc) AND NEW.usluga = 0 AND NEW.opakowanie_zwrotne = 0
     AND IFNULL(NEW.zrealizowano, 0) - IFNULL(NEW.ilosc, 0) > 0.00001 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Ilość nie może być mniejsza niż ilość dotychczas zrealizowana!';
  END IF;
END
