-- Warehouses: visible to the members of their user group (ugrpguid).
CREATE TABLE IF NOT EXISTS Magazyny (
  IdnMagazynu INT NOT NULL,
  Opis VARCHAR(50) NOT NULL DEFAULT 'Brak',
  Alert SMALLINT NOT NULL DEFAULT 0,
  ParentIdn INT NOT NULL DEFAULT 0,
  Kategoria VARCHAR(150) NOT NULL DEFAULT '-',
  Status INT NOT NULL DEFAULT 0,
  IdnWork INT NOT NULL DEFAULT 0,
  primarymag INT NOT NULL DEFAULT 0,
  symbol VARCHAR(10) NOT NULL DEFAULT '',
  grupa INT NOT NULL DEFAULT 0,
  grupa_dekretacji INT NOT NULL DEFAULT 0,
  pozabilans INT NOT NULL DEFAULT 0,
  ugrpguid VARCHAR(38) NOT NULL DEFAULT '',
  wybor_dostawy INT NOT NULL DEFAULT 0,
  param1 VARCHAR(255) NOT NULL DEFAULT '',
  param2 VARCHAR(255) NOT NULL DEFAULT '',
  param3 VARCHAR(255) NOT NULL DEFAULT '',
  param4 VARCHAR(255) NOT NULL DEFAULT '',
  param5 VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdnMagazynu),
  KEY (ugrpguid)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Cash desks.
CREATE TABLE IF NOT EXISTS kasy (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwakasy VARCHAR(50) NOT NULL DEFAULT '-',
  kontoFK VARCHAR(50) NOT NULL DEFAULT '',
  waluta INT NOT NULL DEFAULT 0,
  buffer_of INT NOT NULL DEFAULT 0,
  symbol VARCHAR(38) NOT NULL DEFAULT '-',
  rodzajdowodu VARCHAR(20) NOT NULL DEFAULT '-',
  nieaktywna INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Interest tables (kind 0 delay interest, 1 cost of credit, 2 depreciation)
-- and their rates by day.
CREATE TABLE IF NOT EXISTS tabeleodsetek (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT 0,
  analitykaFK VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  UNIQUE KEY (idn)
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

-- The firm's own bank accounts.
CREATE TABLE IF NOT EXISTS banki (
  Idn INT NOT NULL AUTO_INCREMENT,
  NazwaKonta VARCHAR(50) NOT NULL DEFAULT '-',
  NazwaBanku VARCHAR(50) NOT NULL DEFAULT '-',
  Konto VARCHAR(50) NOT NULL DEFAULT '-',
  KontoFK VARCHAR(50) NOT NULL DEFAULT '-',
  Waluta INT NOT NULL DEFAULT 0,
  EPrzelew_DLLName VARCHAR(200) NOT NULL DEFAULT '-',
  EPrzelew_FileName VARCHAR(200) NOT NULL DEFAULT '-',
  EPrzelew_DLLName_Place VARCHAR(200) NOT NULL DEFAULT '-',
  EPrzelew_FileName_Place VARCHAR(200) NOT NULL DEFAULT '-',
  EPrzelew_ImportDLL VARCHAR(250) NOT NULL DEFAULT '',
  RodzajDowodu VARCHAR(20) NOT NULL DEFAULT '-',
  SWIFT VARCHAR(100) NOT NULL DEFAULT '',
  nieaktywna INT NOT NULL DEFAULT 0,
  byCall INT NOT NULL DEFAULT 0,
  drukowac INT NOT NULL DEFAULT 0,
  PRIMARY KEY (Idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Forwarding entries: the forwarder is a counterparty.
CREATE TABLE IF NOT EXISTS spedycje (
  Idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  Spedytor VARCHAR(38) NOT NULL DEFAULT '',
  RodzajSpedycji INT NOT NULL DEFAULT 0,
  TypTransportu INT NOT NULL DEFAULT 0,
  PlatnoscSpedycji INT NOT NULL DEFAULT 0,
  Opis VARCHAR(50) NOT NULL DEFAULT '',
  Przyjmujacy VARCHAR(50) NOT NULL DEFAULT '',
  PrzyjmujacyNr VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (Idn),
  UNIQUE KEY (GUID),
  KEY (Spedytor)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Distinguishing marks; app tells the payroll program's marks ("Pl") from
-- this program's.
CREATE TABLE IF NOT EXISTS wyrozniki (
  symbol VARCHAR(38) NOT NULL,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  app VARCHAR(2) NOT NULL DEFAULT '',
  kontofk VARCHAR(38) NOT NULL DEFAULT '',
  bez_wyceny INT NOT NULL DEFAULT 0,
  narzedziownia INT NOT NULL DEFAULT 0,
  PRIMARY KEY (symbol)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Feature classes (for the tables named in kontekst_tabel) and their features.
CREATE TABLE IF NOT EXISTS erp_cechy_def (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  kontekst_tabel VARCHAR(250) NOT NULL DEFAULT '',
  ma_DataOd INT NOT NULL DEFAULT 0,
  ma_DataDo INT NOT NULL DEFAULT 0,
  radio_button INT NOT NULL DEFAULT 0,
  EditValue INT NOT NULL DEFAULT 0,
  tekst_DataOd VARCHAR(50) NOT NULL DEFAULT 'data nadania',
  tekst_DataDo VARCHAR(50) NOT NULL DEFAULT 'data ważności',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS erp_cechy (
  idn INT NOT NULL AUTO_INCREMENT,
  IdnCechyDef INT NOT NULL,
  wymagane INT NOT NULL DEFAULT 0,
  priorytet INT NOT NULL DEFAULT 0,
  opis VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY (IdnCechyDef, priorytet)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
