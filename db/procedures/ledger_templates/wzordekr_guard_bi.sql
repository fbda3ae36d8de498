CREATE OR REPLACE TRIGGER wzordekr_guard_bi BEFORE INSERT ON wzordekr FOR EACH ROW
  -- A new template needs level 2 of the templates' right (_wzordekr_guard).
BEGIN
  CALL _wzordekr_guard(2);
END
