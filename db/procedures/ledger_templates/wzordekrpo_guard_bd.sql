CREATE OR REPLACE TRIGGER wzordekrpo_guard_bd BEFORE DELETE ON wzordekrpo FOR EACH ROW
  -- A deleted template line needs level 5 of the templates' right (_wzordekr_guard).
BEGIN
  CALL _wzordekr_guard(5);
END
