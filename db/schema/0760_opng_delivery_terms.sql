-- The delivery terms of a document ("&5 Warunki dostawy" of the classic
-- document window): the terms typed for the document and their text in the
-- document's language (the edit copy's header takes them over with every
-- column of opng).
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `warunki_dostawy` TEXT NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `warunki_dostawy_2` TEXT NULL DEFAULT NULL;
ALTER TABLE opng_e
  ADD COLUMN IF NOT EXISTS `warunki_dostawy` TEXT NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `warunki_dostawy_2` TEXT NULL DEFAULT NULL;
