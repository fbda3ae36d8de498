-- What the application data module reads at start-up besides the log.

-- The number of the database's structure that the program checks.
ALTER TABLE wersja ADD COLUMN IF NOT EXISTS nr INT NOT NULL DEFAULT 0;

-- The users' navigation history.
CREATE TABLE IF NOT EXISTS historia (
  sysid INT NOT NULL,
  subid INT NOT NULL DEFAULT 0,
  history MEDIUMTEXT NULL,
  PRIMARY KEY (sysid, subid)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- VAT registers.
CREATE TABLE IF NOT EXISTS rejestry_vat (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  status INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Operation (document) kinds with the two right keys of a kind: the key of
-- its group of kinds and the key of the kind itself. The trade area adds
-- the rest of the columns.
CREATE TABLE IF NOT EXISTS operdoc (
  rodzaj INT NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  upr_optyp VARCHAR(50) NOT NULL DEFAULT '',
  upr_rodzaj VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (rodzaj)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The server's VAT rates (erp_vat_tools). VALUE is the rate as a fraction
-- (0.2300 for 23 %). The names are wider than the program's table of rates
-- takes (25 and 11 characters), which cuts what it shows, not what is stored.
CREATE TABLE IF NOT EXISTS erp_vat (
  ID INT NOT NULL,
  name VARCHAR(60) NOT NULL DEFAULT '',
  shortname VARCHAR(20) NOT NULL DEFAULT '',
  `VALUE` DECIMAL(10,4) NOT NULL DEFAULT 0,
  visible TINYINT NOT NULL DEFAULT 1,
  not_used INT NOT NULL DEFAULT 0,
  IdOrder VARCHAR(20) NOT NULL DEFAULT '',
  PrevYear INT NOT NULL DEFAULT 0,
  PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
ALTER TABLE erp_vat MODIFY COLUMN name VARCHAR(60) NOT NULL DEFAULT '',
  MODIFY COLUMN shortname VARCHAR(20) NOT NULL DEFAULT '';

-- One row per workstation, keyed by its first network-card address, and
-- the station's printers.
CREATE TABLE IF NOT EXISTS workstations (
  MacAddress VARCHAR(50) NOT NULL,
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  Opis VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (MacAddress)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
CREATE TABLE IF NOT EXISTS station_printers (
  MacAddress VARCHAR(50) NOT NULL,
  Printer_Name VARCHAR(255) NOT NULL,
  Printer_Alias VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (MacAddress, Printer_Name)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
