-- The person (or group of persons) of the counterparty a document is
-- assigned to ("Przypisz osobę" of the document header): a GUID of osoby,
-- empty when none. The edit copy's header takes it over with every column
-- of opng.
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `ogk_GUID` VARCHAR(38) NOT NULL DEFAULT '';
ALTER TABLE opng_e
  ADD COLUMN IF NOT EXISTS `ogk_GUID` VARCHAR(38) NOT NULL DEFAULT '';
