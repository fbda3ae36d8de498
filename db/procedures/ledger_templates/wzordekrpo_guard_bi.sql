CREATE OR REPLACE TRIGGER wzordekrpo_guard_bi BEFORE INSERT ON wzordekrpo FOR EACH ROW
  -- A new template line needs level 2 of the templates' right (_wzordekr_guard).
BEGIN
  CALL _wzordekr_guard(2);
END
