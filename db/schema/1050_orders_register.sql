-- What the orders register reads of an order besides the document itself:
-- the trip the order is loaded on (an order on a trip is never deleted) and
-- the end date of a standing order's contract (the batch realisation of
-- standing orders stops at it).
ALTER TABLE zmng
  ADD COLUMN IF NOT EXISTS `wyjazdGUID` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `DataZakonczUmowy` DATE NULL DEFAULT NULL;
