CREATE OR REPLACE TRIGGER wzordekrpo_guard_bu BEFORE UPDATE ON wzordekrpo FOR EACH ROW
  -- A changed template line needs level 3 of the templates' right (_wzordekr_guard).
BEGIN
  CALL _wzordekr_guard(3);
END
