-- What a document position keeps of the order position it realises: its
-- own issuing and receiving warehouse (an order names them per position),
-- the order position it came from for internal transfers (GUID_ZmPo_MM),
-- the production order and person of a production order's position, the
-- order's descriptive texts, the categories 5..9, the unit converter and
-- the instances to be made.
ALTER TABLE oppo
  ADD COLUMN IF NOT EXISTS `zmagazynu` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `domagazynu` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `GUID_ZmPo_MM` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `RcNgGuid` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info2` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info3` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info4` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `uwagi2` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `kat5` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat6` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat7` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat8` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat9` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `przelicznik` DECIMAL(19,6) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `nr_seryjny_do_instancji` VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kreuj_instancje` INT NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_oppo_guidzm ON oppo (GUIDzm);
