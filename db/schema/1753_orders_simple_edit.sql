-- The delivery terms of an order in its language, which the simple
-- correction of an order's header writes with the other terms and texts.
ALTER TABLE zmng
  ADD COLUMN IF NOT EXISTS `warunki_dostawy_2` VARCHAR(255) NOT NULL DEFAULT '';
ALTER TABLE zmng_e
  ADD COLUMN IF NOT EXISTS `warunki_dostawy_2` VARCHAR(255) NOT NULL DEFAULT '';
