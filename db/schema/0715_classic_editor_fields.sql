-- The classic document editor's fields: a correction's reason, and the job
-- orders' closing date, description and the posting templates their
-- internal issues (RW), receipts (PW) and returns (ZW) take.
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `korektatytulem` VARCHAR(250) NOT NULL DEFAULT '';
ALTER TABLE zlec
  ADD COLUMN IF NOT EXISTS `opis` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `data_zamkniecia` DATE NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `wzordekrRW` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `wzordekrPW` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `wzordekrZW` VARCHAR(50) NOT NULL DEFAULT '';
