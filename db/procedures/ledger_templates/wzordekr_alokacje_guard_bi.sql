CREATE OR REPLACE TRIGGER wzordekr_alokacje_guard_bi BEFORE INSERT ON wzordekr_alokacje FOR EACH ROW
  -- A new allocation template needs level 3 of its right (_wzordekr_alokacje_guard).
BEGIN
  CALL _wzordekr_alokacje_guard(3);
END
