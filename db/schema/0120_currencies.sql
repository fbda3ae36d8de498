-- Currencies and their exchange rates against the base currency (IDN 0).
CREATE TABLE IF NOT EXISTS waluty (
  IDN INT NOT NULL,
  NazwaWaluty VARCHAR(30) NOT NULL DEFAULT '',
  Symbol VARCHAR(10) NOT NULL DEFAULT '',
  Opis VARCHAR(50) NOT NULL DEFAULT '',
  Factor INT NOT NULL DEFAULT 1,
  Flaga INT NOT NULL DEFAULT 0,
  Data TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (IDN),
  KEY (Symbol)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The sources of quotations (a bank's or the central bank's table).
CREATE TABLE IF NOT EXISTS tabele_kursowe (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(120) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One rate of a currency in a table on a day (one per day: a rate asked for
-- a day is never ambiguous). A rate is above 0, whoever writes it: a rate of
-- 0 would turn amounts into 0 zł.
CREATE TABLE IF NOT EXISTS kursy (
  idn INT NOT NULL AUTO_INCREMENT,
  idnwaluty INT NOT NULL,
  data DATE NOT NULL,
  kurs DOUBLE NOT NULL DEFAULT 0,
  currkurs DOUBLE NOT NULL DEFAULT 0,
  idn_tab_kurs INT NOT NULL DEFAULT 0,
  numer_tab_kurs VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  UNIQUE KEY kursy_waluta_dzien (idnwaluty, idn_tab_kurs, data),
  KEY kursy_historia (idnwaluty, data),
  CONSTRAINT kurs_wiekszy_od_zera CHECK (kurs > 0)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Databases made before the check: a stored rate of 0 or below was never a
-- rate (the program reads it as none), so it goes before the check comes.
DELETE FROM kursy WHERE NOT kurs > 0;
ALTER TABLE kursy ADD CONSTRAINT IF NOT EXISTS kurs_wiekszy_od_zera CHECK (kurs > 0);

-- The latest rate day of each currency in each table, kept by the triggers
-- of kursy (the program only reads it).
CREATE TABLE IF NOT EXISTS kursybiez (
  idnwaluty INT NOT NULL,
  idn_tab_kurs INT NOT NULL DEFAULT 0,
  ostdata DATE NULL,
  PRIMARY KEY (idnwaluty, idn_tab_kurs)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
