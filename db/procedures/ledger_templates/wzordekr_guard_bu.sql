CREATE OR REPLACE TRIGGER wzordekr_guard_bu BEFORE UPDATE ON wzordekr FOR EACH ROW
  -- A changed template needs level 3 of the templates' right (_wzordekr_guard).
BEGIN
  CALL _wzordekr_guard(3);
END
