-- What the stock check of documents reads of the order lines and writes to
-- the order headers: the goods' name, the reservation and permanence marks,
-- the goods kind, the order type (2: goods to be issued to a customer) and
-- the line's warehouse; the header's count of lines and of realised lines.
ALTER TABLE zmpo
  ADD COLUMN IF NOT EXISTS `towrnazwa` VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `reserve` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `permanentne` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `usluga` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `MagTyp` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `idnmagazyn` INT NOT NULL DEFAULT 0;

ALTER TABLE zmng
  ADD COLUMN IF NOT EXISTS `ilepoz` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ilepozzreal` INT NOT NULL DEFAULT 0;
