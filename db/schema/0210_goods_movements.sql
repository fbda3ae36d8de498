-- Warehouse movements and the goods turnover: what the stock statements and
-- the turnover of goods, counterparties and production orders read.

-- One row for each warehouse movement of a document position (a transfer
-- gives two): ilosc signed, positive into the warehouse, negative out of
-- it; przychod 1 for the receipt row. The rows follow their position
-- through the triggers below, so they never disagree with oppo.
CREATE TABLE IF NOT EXISTS oppo_mag (
  idn INT NOT NULL AUTO_INCREMENT,
  guid VARCHAR(38) NOT NULL DEFAULT '',
  idntowr VARCHAR(38) NOT NULL DEFAULT '',
  magazyn INT NOT NULL DEFAULT 0,
  ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  przychod TINYINT NOT NULL DEFAULT 0,
  tymczasowa TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_oppo_mag_guid (guid),
  KEY ix_oppo_mag_magazyn_towar (magazyn, idntowr)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Cost orders (the turnover names the order of a position's document).
CREATE TABLE IF NOT EXISTS zlec (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  nr_zlecenia VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_zlec_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Order positions: the goods, quantities and dates the turnover and the
-- stock statements read; idnng is the order header's GUID.
CREATE TABLE IF NOT EXISTS zmpo (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_zmpo_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
ALTER TABLE zmpo
  ADD COLUMN IF NOT EXISTS `idnng` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `idntowr` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `rodzaj` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ilosc` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `zrealizowano` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `terminrealizacji` DATE NULL DEFAULT NULL,
  ADD INDEX IF NOT EXISTS ix_zmpo_idnng (idnng),
  ADD INDEX IF NOT EXISTS ix_zmpo_towar (idntowr);

ALTER TABLE zmng
  ADD COLUMN IF NOT EXISTS `nrzamw` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `nrzamwkontr` VARCHAR(50) NOT NULL DEFAULT '';

-- The position columns of the turnover that the trade core does not keep:
-- what is left of a delivery, the realised quantity of an order position,
-- the stocktaking mark, free texts and the goods' category columns.
ALTER TABLE oppo
  ADD COLUMN IF NOT EXISTS `iloscpozost` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `wartpozost` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ilosczreal` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `zrealizowana` TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `inwnbo` TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `kontridn` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `info` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info2` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info3` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `info4` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat5` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat6` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat7` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat8` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `kat9` VARCHAR(50) NOT NULL DEFAULT '';

-- The hot paths: a document's financial positions, an order position's
-- realisations, the deliveries taken from, corrections of a position, the
-- last opening balance, the negative stock's days.
ALTER TABLE oppo
  ADD INDEX IF NOT EXISTS ix_oppo_idnoperfin (idnOperfin),
  ADD INDEX IF NOT EXISTS ix_oppo_guidzm (GUIDzm),
  ADD INDEX IF NOT EXISTS ix_oppo_dostawy (Guid_Dostawy),
  ADD INDEX IF NOT EXISTS ix_oppo_korpo (GUIDKorPO),
  ADD INDEX IF NOT EXISTS ix_oppo_rodzaj_wplyw (rodzaj, datawplywu),
  ADD INDEX IF NOT EXISTS ix_oppo_wplyw (datawplywu);

-- The goods' category columns by record type 1, as the counterparties' are
-- v_kkn0 .. v_kkn4.
CREATE OR REPLACE VIEW v_ktw0 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 1 AND colnr = 1;
CREATE OR REPLACE VIEW v_ktw1 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 1 AND colnr = 2;
CREATE OR REPLACE VIEW v_ktw2 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 1 AND colnr = 3;
CREATE OR REPLACE VIEW v_ktw3 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 1 AND colnr = 4;
CREATE OR REPLACE VIEW v_ktw4 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 1 AND colnr = 5;

-- The movement rows follow their position through the triggers oppo_mag_ai,
-- oppo_mag_au and oppo_mag_ad (db/procedures/goods).
