-- Prices and discounts of document positions: promotion prices and purchase
-- discounts of the price list, the hierarchical discount matrix (matrab),
-- the table of discount classes (tabrabat) and the special prices of
-- counterparties (oferty). Both price roads read them: the client's and the
-- server's zelto_ceny_tool.

ALTER TABLE cennik
  ADD COLUMN IF NOT EXISTS `Cena_promocyjna` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `rabat` DOUBLE NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_cennik_towar_klasa (idntowr, czyzakup, klasa);

-- One row of the discount matrix: which goods (a tree path that prefixes the
-- goods' tree node, one goods by GUID, or a goods discount class), which
-- counterparty (a tree path, one counterparty or sales agent by GUID), the
-- price class the row prices from and its discount. Rows of a higher
-- priority win; idn orders rows that tie on everything else.
CREATE TABLE IF NOT EXISTS matrab (
  idn INT NOT NULL AUTO_INCREMENT,
  towar VARCHAR(150) NOT NULL DEFAULT '',
  GuidT VARCHAR(38) NOT NULL DEFAULT '',
  klasarabattowar INT NOT NULL DEFAULT 0,
  kontrahent VARCHAR(150) NOT NULL DEFAULT '',
  GuidK VARCHAR(38) NOT NULL DEFAULT '',
  klasarabatkontrah INT NOT NULL DEFAULT 0,
  cennik INT NOT NULL DEFAULT 1,
  procent DOUBLE NOT NULL DEFAULT 0,
  warunek VARCHAR(250) NOT NULL DEFAULT '',
  priorytet INT NOT NULL DEFAULT 0,
  waznosc DATE NULL DEFAULT NULL,
  czy_rabat_kwotowy INT NOT NULL DEFAULT 0,
  rabat_kwotowy DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_matrab_guidk (GuidK),
  KEY ix_matrab_guidt (GuidT),
  KEY ix_matrab_klasa (klasarabattowar),
  KEY ix_matrab_towar (towar)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The discount of a counterparty discount class on a goods discount class,
-- and the price class it prices from.
CREATE TABLE IF NOT EXISTS tabrabat (
  idn INT NOT NULL AUTO_INCREMENT,
  klasarabatkontrah INT NOT NULL DEFAULT 0,
  klasarabattowar INT NOT NULL DEFAULT 0,
  procent DOUBLE NOT NULL DEFAULT 0,
  cennik INT NOT NULL DEFAULT 1,
  waznosc DATE NULL DEFAULT NULL,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_tabrabat (klasarabatkontrah, klasarabattowar)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A special price is for cenazaile units (0: for one), in force from
-- dataoferty while status is 0; warunek is the condition the user confirms.
ALTER TABLE oferty
  ADD COLUMN IF NOT EXISTS `cenazaile` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `warunek` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `dataoferty` DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  ADD COLUMN IF NOT EXISTS `status` INT NOT NULL DEFAULT 0;
