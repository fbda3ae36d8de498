-- The general dictionaries every module looks up: the columns they read of
-- the countries, cities and communes, and the dictionaries of their own.

ALTER TABLE Kraje
  ADD COLUMN IF NOT EXISTS NAZWA_2 VARCHAR(65) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS PRE_TEL VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS PRE_TLX VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS PRE_MAIL VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Kategoria VARCHAR(250) NOT NULL DEFAULT '';

ALTER TABLE Miasta
  ADD COLUMN IF NOT EXISTS IdnKraju VARCHAR(8) NOT NULL DEFAULT 'PL',
  ADD COLUMN IF NOT EXISTS PRE_TEL VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS PRE_TLX VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS PRE_MAIL VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS PRE_KOD VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS WOJEW VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Kategoria VARCHAR(250) NOT NULL DEFAULT '';

ALTER TABLE gminy
  ADD COLUMN IF NOT EXISTS KodGminyWgGUS VARCHAR(7) NOT NULL DEFAULT '';

-- Voivodeships by their TERYT codes (0: none).
CREATE TABLE IF NOT EXISTS wojewodztwa (
  idn INT NOT NULL,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Payment methods: the name ("%d" stands for the days), the days to pay and
-- the kind (0 cash, 1 transfer, 2 card, 3 factoring, 4 pay link).
CREATE TABLE IF NOT EXISTS platnosc (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  dni INT NOT NULL DEFAULT 1,
  rodzaj INT NOT NULL DEFAULT 0,
  param1 VARCHAR(250) NOT NULL DEFAULT '',
  param2 VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY (nazwa, dni)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Price classes, each seen by the members of its user group.
CREATE TABLE IF NOT EXISTS klasycen (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  czy_ceny_brt INT NOT NULL DEFAULT 0,
  param1 VARCHAR(250) NOT NULL DEFAULT '',
  param2 VARCHAR(250) NOT NULL DEFAULT '',
  param3 VARCHAR(250) NOT NULL DEFAULT '',
  param4 VARCHAR(250) NOT NULL DEFAULT '',
  param5 VARCHAR(250) NOT NULL DEFAULT '',
  ugrpGUID VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY (ugrpGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS Jednostki (
  idn INT NOT NULL AUTO_INCREMENT,
  Nazwa VARCHAR(20) NOT NULL DEFAULT '',
  Opis VARCHAR(50) NOT NULL DEFAULT '',
  precyzja INT NOT NULL DEFAULT 3,
  Nazwa1 VARCHAR(50) NOT NULL DEFAULT '',
  EDI_index VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Brands of goods; the brand with the empty name stands for "no brand".
CREATE TABLE IF NOT EXISTS marki (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS powody_korekty (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS gwarancje (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  czas VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Statuses of entries by kind (0: promotions and entries of registers).
CREATE TABLE IF NOT EXISTS status_zapisu (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT 0,
  niewidoczny INT NOT NULL DEFAULT 0,
  kolor INT NOT NULL DEFAULT 0,
  styl INT NOT NULL DEFAULT 0,
  param1 VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY (rodzaj)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS rodzaje_dowodow (
  idn INT NOT NULL AUTO_INCREMENT,
  symbol VARCHAR(20) NOT NULL DEFAULT '',
  nazwa VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY (symbol)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS symbole_produktow (
  idn INT NOT NULL AUTO_INCREMENT,
  symbol VARCHAR(20) NOT NULL DEFAULT '',
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The firm's vehicles; the type and the fuel are stored by their names.
CREATE TABLE IF NOT EXISTS erp_vehicles (
  GUID VARCHAR(38) NOT NULL,
  Nr_rej VARCHAR(100) NOT NULL DEFAULT '',
  Opis VARCHAR(250) NOT NULL DEFAULT '',
  veh_YM DATE NULL,
  veh_type VARCHAR(50) NOT NULL DEFAULT '',
  eng_type VARCHAR(50) NOT NULL DEFAULT '',
  eng_caps INT NOT NULL DEFAULT 0,
  veh_caps INT NOT NULL DEFAULT 0,
  veh_status INT NOT NULL DEFAULT 0,
  uwagi TEXT NULL,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS kancelaria_grupy (
  idn INT NOT NULL AUTO_INCREMENT,
  opis VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Kinds and types of operation documents (one code: typ + 1000 * rodzaj).
CREATE TABLE IF NOT EXISTS operdoc_typy (
  rodzaj INT NOT NULL,
  typ INT NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  opis VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (rodzaj, typ)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The ADR classification of dangerous goods.
CREATE TABLE IF NOT EXISTS klasyfikacja_adr (
  idn INT NOT NULL AUTO_INCREMENT,
  opis VARCHAR(250) NOT NULL DEFAULT '',
  ilosc_max DOUBLE NOT NULL DEFAULT 0,
  podstawa VARCHAR(250) NOT NULL DEFAULT '',
  opis_UN VARCHAR(250) NOT NULL DEFAULT '',
  uwagi TEXT NULL,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Customs (PCN) codes as a tree; the list shows the code before its text.
CREATE TABLE IF NOT EXISTS pcn_kody (
  GUID VARCHAR(38) NOT NULL,
  ParentGUID VARCHAR(38) NOT NULL DEFAULT '',
  kod VARCHAR(8) NOT NULL DEFAULT '',
  opis VARCHAR(750) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY (ParentGUID),
  KEY (kod)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE OR REPLACE VIEW v_pcn_dict AS
  SELECT GUID, ParentGUID, kod, opis, CAST(CONCAT(kod, ' - ', opis) AS CHAR(762)) AS pelny_opis FROM pcn_kody;

-- Credit insurers: a primary dictionary the firm fills.
CREATE OR REPLACE VIEW v_ubezpieczyciele AS
  SELECT `Value` AS `value`, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = 'UBEZPIECZYCIELE';

-- The VAT registers as the dictionaries list them: their order, symbol and
-- the register of the JPK file they go to.
ALTER TABLE rejestry_vat
  ADD COLUMN IF NOT EXISTS lp INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS symbol VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS idn_jpk INT NOT NULL DEFAULT 0;
