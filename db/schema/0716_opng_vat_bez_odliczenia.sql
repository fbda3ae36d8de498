-- The document's VAT that may not be deducted: the part for fuel and the
-- part for vehicles, typed or counted in the document's header (the edit
-- copy's header takes them over with every column of opng).
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `vat_bez_odliczenia_paliwo` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `vat_bez_odliczenia_pojazd` DECIMAL(19,4) NOT NULL DEFAULT 0;
ALTER TABLE opng_e
  ADD COLUMN IF NOT EXISTS `vat_bez_odliczenia_paliwo` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `vat_bez_odliczenia_pojazd` DECIMAL(19,4) NOT NULL DEFAULT 0;
