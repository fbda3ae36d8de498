-- Offers as the offers dialog edits them: the date they are valid to, a
-- gross-price flag (Null: not set), the language, the EDI symbol, two info
-- texts and the return limit in percent.
ALTER TABLE oferty
  ADD COLUMN IF NOT EXISTS `DataDo` DATE NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `czy_ceny_brt` INT NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `jezyk` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `symbol_edi` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info2` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `limit_zwrotu` DOUBLE NOT NULL DEFAULT 0;

-- The counterparty's logo picture (the logo view loads and saves it).
ALTER TABLE kontrah
  ADD COLUMN IF NOT EXISTS `logo` MEDIUMBLOB NULL DEFAULT NULL;
