CREATE OR REPLACE TRIGGER wzordekr_alokacje_guard_bu BEFORE UPDATE ON wzordekr_alokacje FOR EACH ROW
  -- A changed allocation template needs level 4 of its right (_wzordekr_alokacje_guard).
BEGIN
  CALL _wzordekr_alokacje_guard(4);
END
