-- What the document controller writes on a new header and its positions.

-- The header counts its positions (ilepoz) and the realised ones
-- (ilepozzreal); its creator and creation time; rodzaj2 is the
-- counterparty's kind copied from the card.
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `ilepoz` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ilepozzreal` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `CreatorGUID` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `Create_At` DATETIME NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `rodzaj2` INT NOT NULL DEFAULT 0;

-- A header's category column of -1 leaves its positions' category as it is;
-- a document without categories must not overwrite them with 0.
ALTER TABLE opng
  ALTER COLUMN `katcol0` SET DEFAULT -1,
  ALTER COLUMN `katcol1` SET DEFAULT -1,
  ALTER COLUMN `katcol2` SET DEFAULT -1,
  ALTER COLUMN `katcol3` SET DEFAULT -1,
  ALTER COLUMN `katcol4` SET DEFAULT -1;

-- A position's goods symbol type and the packed quantity; positions are
-- kept with their header by its GUID (GUIDNg), the header's idn (idnoper)
-- follows it on the server.
ALTER TABLE oppo
  ADD COLUMN IF NOT EXISTS `TypSymbolow` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `spakowano` DECIMAL(19,4) NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_oppo_guidng ON oppo (GUIDNg);

-- A document's and a kind's language is a language's code (languages.lang_id,
-- as on the counterparty's card), not a number.
ALTER TABLE opng MODIFY COLUMN `lang_id` VARCHAR(6) NOT NULL DEFAULT '';
ALTER TABLE operdoc MODIFY COLUMN `lang_id` VARCHAR(6) NOT NULL DEFAULT '';
UPDATE opng SET lang_id = '' WHERE lang_id = '0';
UPDATE operdoc SET lang_id = '' WHERE lang_id = '0';
