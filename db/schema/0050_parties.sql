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
