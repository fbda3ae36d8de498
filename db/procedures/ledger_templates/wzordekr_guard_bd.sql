CREATE OR REPLACE TRIGGER wzordekr_guard_bd BEFORE DELETE ON wzordekr FOR EACH ROW
  -- A deleted template needs level 5 of the templates' right (_wzordekr_guard).
BEGIN
  CALL _wzordekr_guard(5);
END
