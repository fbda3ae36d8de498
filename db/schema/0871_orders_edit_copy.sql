-- The server's edit copy of orders: the header (zmng_e), the positions of
-- the current version (zmpo_e) and the VAT table (zmng_vat_e), keyed by the
-- order's GUID, made with every column of the order's tables (the copy's
-- routines copy the columns both tables share) and the copy's own: the
-- validator's flags and texts (ExtFlags, ExtFlags_Inf), the update status,
-- the editing person, a position's tranche and its recalculation mark, a
-- VAT row fixed by hand (Fixed: 0 computed, 1 by a currency amount, 2 by a
-- domestic one). Whose copy it is stands in _ng_e_copies, as for documents.
CREATE TABLE IF NOT EXISTS zmng_e (PRIMARY KEY (GUID)) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci
  SELECT * FROM zmng WHERE 1 = 0;
ALTER TABLE zmng_e
  MODIFY COLUMN `idn` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ExtFlags` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `ExtFlags_Inf` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `Update_status` VARCHAR(200) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `osobaGUID` VARCHAR(38) NOT NULL DEFAULT '';

CREATE TABLE IF NOT EXISTS zmpo_e (PRIMARY KEY (GUID), KEY ix_zmpo_e_ng (idnng, wersja)) ENGINE=InnoDB
  DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci
  SELECT * FROM zmpo WHERE 1 = 0;
ALTER TABLE zmpo_e
  MODIFY COLUMN `idn` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ExtFlags` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `ExtFlags_Inf` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `Transza_Zamow` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ng_e_dirty` TINYINT NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS zmng_vat_e (
  IdnOper VARCHAR(38) NOT NULL,
  IdVat INT NOT NULL,
  Netto DECIMAL(19,4) NOT NULL DEFAULT 0,
  Vat DECIMAL(19,4) NOT NULL DEFAULT 0,
  Brutto DECIMAL(19,4) NOT NULL DEFAULT 0,
  NettoWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  VatWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  BruttoWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  OperCount INT NOT NULL DEFAULT 0,
  Fixed INT NOT NULL DEFAULT 0,
  PRIMARY KEY (IdnOper, IdVat)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
