CREATE OR REPLACE TRIGGER wzordekr_alokacje_guard_bd BEFORE DELETE ON wzordekr_alokacje FOR EACH ROW
  -- A deleted allocation template needs level 5 of its right (_wzordekr_alokacje_guard).
BEGIN
  CALL _wzordekr_alokacje_guard(5);
END
