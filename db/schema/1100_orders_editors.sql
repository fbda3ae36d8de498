-- The order editors' columns of a position: the second name, a second
-- remark and the customs rate (kept with the order), and on the copy only
-- the tick of the positions editor (Tag, 1 ticked), which the bulk actions
-- of the tagged positions read.
ALTER TABLE zmpo
  ADD COLUMN IF NOT EXISTS `towrnazwa2` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `uwagi2` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `stawkacla` DECIMAL(19,4) NOT NULL DEFAULT 0;
ALTER TABLE zmpo_e
  ADD COLUMN IF NOT EXISTS `towrnazwa2` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `uwagi2` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `stawkacla` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `Tag` INT NOT NULL DEFAULT 0;
