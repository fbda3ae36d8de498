-- HR dictionaries: job positions with their classes and features, classes
-- of person features and the features, employee categories, the GUS
-- workplaces, the distinctions of employees, the firm's workgroups and
-- divisions.
CREATE TABLE IF NOT EXISTS stanowiska (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  stanowisko VARCHAR(80) NOT NULL DEFAULT '',
  KodZUS VARCHAR(20) NOT NULL DEFAULT '',
  okresl_stan TEXT NULL,
  PRIMARY KEY (GUID),
  UNIQUE KEY stanowiska_idn (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS klasy_stanowisk (
  GUID VARCHAR(38) NOT NULL,
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa_klasy VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  UNIQUE KEY klasy_stanowisk_idn (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- idn_klasy_cech: the GUID of the class (klasy_stanowisk).
CREATE TABLE IF NOT EXISTS cechy_stanowisk (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  idn_klasy_cech VARCHAR(38) NOT NULL DEFAULT '',
  opis VARCHAR(50) NOT NULL DEFAULT '',
  content TEXT NULL,
  param1 VARCHAR(100) NOT NULL DEFAULT '',
  param2 VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  UNIQUE KEY cechy_stanowisk_idn (idn),
  KEY cechy_stanowisk_klasa (idn_klasy_cech)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A position's features: position, class and feature, GUIDs each.
CREATE TABLE IF NOT EXISTS klasyfikacja_stanowisk (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID_stanowiska VARCHAR(38) NOT NULL DEFAULT '',
  klasa_cech VARCHAR(38) NOT NULL DEFAULT '',
  cecha VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY klasyfikacja_stanowisk_stan (GUID_stanowiska)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Classes of person features: whether a feature of the class carries a first
-- and a second date, and their captions.
CREATE TABLE IF NOT EXISTS osoby_klasy_cech (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa_klasy VARCHAR(60) NOT NULL DEFAULT '',
  ma_date1 INT NOT NULL DEFAULT 0,
  ma_date2 INT NOT NULL DEFAULT 0,
  tekst_data1 VARCHAR(50) NOT NULL DEFAULT '',
  tekst_data2 VARCHAR(50) NOT NULL DEFAULT '',
  widoczna_web INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS osoby_cechy (
  idn INT NOT NULL AUTO_INCREMENT,
  klasa_cech INT NOT NULL DEFAULT 0,
  opis VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY osoby_cechy_klasa (klasa_cech)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- uzywana: 0 "nieużywana", 1 "używana".
CREATE TABLE IF NOT EXISTS kategorie_pracownikow (
  idn INT NOT NULL AUTO_INCREMENT,
  symbol VARCHAR(20) NOT NULL DEFAULT '',
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  uzywana INT NOT NULL DEFAULT 1,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- GUS workplaces; miasto 1 "Miasto", 2 "Wieś"; miejscowosc the idn of the
-- locality (Miasta), gminaGUID the commune of the register.
CREATE TABLE IF NOT EXISTS gus_miejsca_zatr (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  symbol VARCHAR(10) NOT NULL DEFAULT '',
  nazwa VARCHAR(255) NOT NULL DEFAULT '',
  nazwa_skrocona VARCHAR(70) NOT NULL DEFAULT '',
  miasto INT NOT NULL DEFAULT 1,
  symbolZ12 VARCHAR(10) NOT NULL DEFAULT '',
  SymbolTeryt VARCHAR(20) NOT NULL DEFAULT '',
  REGON VARCHAR(14) NOT NULL DEFAULT '',
  NIP VARCHAR(10) NOT NULL DEFAULT '',
  data_rozp DATE NULL,
  kod_kraju VARCHAR(2) NOT NULL DEFAULT 'PL',
  ulica VARCHAR(65) NOT NULL DEFAULT '',
  nr_domu VARCHAR(9) NOT NULL DEFAULT '',
  nr_lokalu VARCHAR(10) NOT NULL DEFAULT '',
  miejscowosc INT NOT NULL DEFAULT 0,
  kod_pocztowy VARCHAR(8) NOT NULL DEFAULT '',
  poczta VARCHAR(50) NOT NULL DEFAULT '',
  gminaGUID VARCHAR(38) NOT NULL DEFAULT '',
  powiatGUID VARCHAR(38) NOT NULL DEFAULT '',
  wojewodztwoGUID VARCHAR(38) NOT NULL DEFAULT '',
  powiat VARCHAR(50) NOT NULL DEFAULT '',
  gmina VARCHAR(50) NOT NULL DEFAULT '',
  wojewodztwo VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  UNIQUE KEY gus_miejsca_zatr_idn (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Distinctions of employees (Pracownicy.dozor).
CREATE TABLE IF NOT EXISTS pl_hr_wyrozniki (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS erp_workgroups (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  symbol VARCHAR(50) NOT NULL DEFAULT '',
  nazwa VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  UNIQUE KEY erp_workgroups_idn (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS erp_division_schema (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  ParentGUID VARCHAR(38) NOT NULL DEFAULT '',
  symbol VARCHAR(50) NOT NULL DEFAULT '',
  nazwa VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  UNIQUE KEY erp_division_schema_idn (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
