-- The login of the person responsible for a document, set for the checked
-- documents of the operations register (opng_naglowek_zmien 'ODPOWIADA').
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `odpowiada` VARCHAR(20) NOT NULL DEFAULT '';
