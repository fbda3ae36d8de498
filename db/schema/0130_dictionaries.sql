-- Warehouses: visible to the members of their user group (ugrpguid).
CREATE TABLE IF NOT EXISTS Magazyny (
  IdnMagazynu INT NOT NULL,
  Opis VARCHAR(100) NOT NULL DEFAULT '',
  Alert INT NOT NULL DEFAULT 0,
  ParentIdn INT NOT NULL DEFAULT 0,
  Kategoria INT NOT NULL DEFAULT 0,
  Status INT NOT NULL DEFAULT 0,
  IdnWork INT NOT NULL DEFAULT 0,
  primarymag INT NOT NULL DEFAULT 0,
  symbol VARCHAR(10) NOT NULL DEFAULT '',
  grupa INT NOT NULL DEFAULT 0,
  grupa_dekretacji VARCHAR(20) NOT NULL DEFAULT '',
  pozabilans INT NOT NULL DEFAULT 0,
  ugrpguid VARCHAR(38) NOT NULL DEFAULT '',
  wybor_dostawy INT NOT NULL DEFAULT 0,
  param1 VARCHAR(100) NOT NULL DEFAULT '',
  param2 VARCHAR(100) NOT NULL DEFAULT '',
  param3 VARCHAR(100) NOT NULL DEFAULT '',
  param4 VARCHAR(100) NOT NULL DEFAULT '',
  param5 VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (IdnMagazynu),
  KEY (ugrpguid)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Cash desks.
CREATE TABLE IF NOT EXISTS kasy (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwakasy VARCHAR(60) NOT NULL DEFAULT '',
  kontoFK VARCHAR(30) NOT NULL DEFAULT '',
  waluta INT NOT NULL DEFAULT 0,
  buffer_of INT NOT NULL DEFAULT 0,
  symbol VARCHAR(10) NOT NULL DEFAULT '',
  rodzajdowodu INT NOT NULL DEFAULT 0,
  nieaktywna INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Interest tables (kind 0 delay interest, 1 cost of credit, 2 depreciation)
-- and their rates by day.
CREATE TABLE IF NOT EXISTS tabeleodsetek (
  GUID VARCHAR(38) NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT 0,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS tabodsetki (
  idn INT NOT NULL AUTO_INCREMENT,
  tabelaGUID VARCHAR(38) NOT NULL,
  data DATE NOT NULL,
  procent DOUBLE NOT NULL DEFAULT 0,
  Miesiac INT NOT NULL DEFAULT 1,
  PRIMARY KEY (idn),
  KEY (tabelaGUID, data)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The positions of warehouse documents, as far as the dictionaries read
-- them: the warehouses a position moves goods from and to.
CREATE TABLE IF NOT EXISTS oppo (
  idn INT NOT NULL AUTO_INCREMENT,
  zmagazynu INT NOT NULL DEFAULT 0,
  domagazynu INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY (zmagazynu),
  KEY (domagazynu)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
