-- Contact media: one telephone, fax, mobile number, e-mail or web address per
-- row, owned by a counterparty (kontrGUID), a person (osobaGUID) or a person
-- as a counterparty's employee (both). typ_medium: 0 telephone, 1 fax,
-- 2 mobile, 3 e-mail, 4 web page. Where one address of a kind is wanted the
-- row with the highest priorytet wins. The rights area made the table with
-- the columns the logon reads; here it gets all of them.
ALTER TABLE kontakty
  ADD COLUMN IF NOT EXISTS `GUID` VARCHAR(38) NOT NULL DEFAULT '' AFTER idn,
  ADD COLUMN IF NOT EXISTS `kontrGUID` VARCHAR(38) NOT NULL DEFAULT '' AFTER `GUID`,
  MODIFY COLUMN osobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `rodzaj` INT NOT NULL DEFAULT 0 AFTER typ_medium,
  MODIFY COLUMN adres VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `opis` VARCHAR(250) NOT NULL DEFAULT '' AFTER adres,
  MODIFY COLUMN nieaktywny INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `priorytet` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `newsletter` INT NOT NULL DEFAULT 0;

-- Rows written before the key existed get one, so the unique key below holds.
UPDATE kontakty SET GUID = CONCAT('{', UPPER(UUID()), '}') WHERE GUID = '';

-- The person browse forces the index named osobaguid for its e-mail
-- subqueries; the counterparty statements look contacts up by kontrGUID.
ALTER TABLE kontakty
  DROP INDEX IF EXISTS ix_kontakty_osoba,
  ADD INDEX IF NOT EXISTS osobaguid (osobaGUID, typ_medium),
  ADD INDEX IF NOT EXISTS kontrguid (kontrGUID, typ_medium),
  ADD UNIQUE INDEX IF NOT EXISTS ux_kontakty_guid (`GUID`);

-- A row written without a key gets a new braced GUID: kontakty_bi, made
-- with the routines (it also locks the person of an e-mail contact).
