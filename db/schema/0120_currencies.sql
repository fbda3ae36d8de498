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
-- 0 would turn amounts into 0 zł. `kurs_niewazny` marks a rate of 0 or below
-- that an older database stored before the check: kept for the user to see
-- and mend, never read as a rate; no new or valid row can take the mark (the
-- triggers kursy_bi and kursy_bu), and a marked row given a rate above 0
-- loses it.
CREATE TABLE IF NOT EXISTS kursy (
  idn INT NOT NULL AUTO_INCREMENT,
  idnwaluty INT NOT NULL,
  data DATE NOT NULL,
  kurs DOUBLE NOT NULL DEFAULT 0,
  currkurs DOUBLE NOT NULL DEFAULT 0,
  idn_tab_kurs INT NOT NULL DEFAULT 0,
  numer_tab_kurs VARCHAR(38) NOT NULL DEFAULT '',
  kurs_niewazny TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY kursy_waluta_dzien (idnwaluty, idn_tab_kurs, data),
  KEY kursy_historia (idnwaluty, data),
  CONSTRAINT kurs_dodatni_lub_niewazny CHECK (kurs > 0 OR kurs_niewazny = 1)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Databases made before the mark: a stored rate of 0 or below was never a
-- rate; it is marked (not deleted: the user sees it and may mend it) before
-- the check comes. The first check refused such rows outright and goes.
ALTER TABLE kursy ADD COLUMN IF NOT EXISTS kurs_niewazny TINYINT NOT NULL DEFAULT 0 AFTER numer_tab_kurs;
UPDATE kursy SET kurs_niewazny = 1 WHERE NOT kurs > 0 AND kurs_niewazny = 0;
ALTER TABLE kursy DROP CONSTRAINT IF EXISTS kurs_wiekszy_od_zera;
ALTER TABLE kursy ADD CONSTRAINT IF NOT EXISTS kurs_dodatni_lub_niewazny CHECK (kurs > 0 OR kurs_niewazny = 1);

-- The latest rate day of each currency in each table, kept by the triggers
-- of kursy (the program only reads it).
CREATE TABLE IF NOT EXISTS kursybiez (
  idnwaluty INT NOT NULL,
  idn_tab_kurs INT NOT NULL DEFAULT 0,
  ostdata DATE NULL,
  PRIMARY KEY (idnwaluty, idn_tab_kurs)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The latest day counts only valid rates: made again from the rates, so that
-- a rate marked above leaves no day behind (every load gives the same rows).
DELETE b FROM kursybiez b WHERE NOT EXISTS (SELECT 1 FROM kursy k WHERE k.idnwaluty = b.idnwaluty
  AND k.idn_tab_kurs = b.idn_tab_kurs AND k.kurs_niewazny = 0);
INSERT INTO kursybiez (idnwaluty, idn_tab_kurs, ostdata)
  SELECT idnwaluty, idn_tab_kurs, MAX(data) FROM kursy WHERE kurs_niewazny = 0 GROUP BY idnwaluty, idn_tab_kurs
  ON DUPLICATE KEY UPDATE ostdata = VALUES(ostdata);
