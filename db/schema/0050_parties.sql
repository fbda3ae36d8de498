-- Geography and banks of the counterparties area: countries (by their
-- code), towns, counties, communes and the banks dictionary. Only the
-- columns the company data keys read; the area adds the rest.
CREATE TABLE IF NOT EXISTS Kraje (
  idn_kraju VARCHAR(5) NOT NULL,
  NAZWA VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn_kraju)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS Miasta (
  idn INT NOT NULL AUTO_INCREMENT,
  NazwaMiasta VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS powiaty (
  idn INT NOT NULL AUTO_INCREMENT,
  powiat VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS gminy (
  idn INT NOT NULL AUTO_INCREMENT,
  Gmina VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS bankidef (
  GUID VARCHAR(38) NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  oddzial VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The bank dictionary's address and bank number (NKB), read by the bank
-- definitions register and the accounts of the counterparties.
ALTER TABLE bankidef
  ADD COLUMN IF NOT EXISTS idnbanku VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ulica VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS kod VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS miasto VARCHAR(80) NOT NULL DEFAULT '';
