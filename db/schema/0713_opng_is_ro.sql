-- Is_RO: 1 when the advance recipient's settlement of an advance document
-- (kinds 5, 6, 23, 24) has been made, so it is not made twice.
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `Is_RO` INT NOT NULL DEFAULT 0;
ALTER TABLE opng_e
  ADD COLUMN IF NOT EXISTS `Is_RO` INT NOT NULL DEFAULT 0;
