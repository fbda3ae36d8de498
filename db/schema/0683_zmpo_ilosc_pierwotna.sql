-- The quantity an order line was first ordered with, before the order was
-- changed; NULL while the order's save has not recorded it. A document
-- position of the line (oppo.GUIDzm = zmpo.GUID) may take it as its actual
-- quantity.
ALTER TABLE zmpo
  ADD COLUMN IF NOT EXISTS `ilosc_pierwotna` DECIMAL(19,4) NULL DEFAULT NULL;
