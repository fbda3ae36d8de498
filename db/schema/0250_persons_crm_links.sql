-- The objects of CRM (tasks, requests, meetings, contracts ...) as far as
-- the persons linked to them need them, and the links themselves: one row
-- of crm_usr_links per person or group attached to an object in a role
-- (poziom 0..4). The CRM module adds the rest of its columns.
CREATE TABLE IF NOT EXISTS crm_commisions (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT 0,
  temat VARCHAR(250) NOT NULL DEFAULT '',
  template_osoba VARCHAR(38) NOT NULL DEFAULT '',
  Koszt_Wlasny DECIMAL(15,2) NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY crm_commisions_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS crm_usr_links (
  idn INT NOT NULL AUTO_INCREMENT,
  commisionGUID VARCHAR(38) NOT NULL DEFAULT '',
  osoba VARCHAR(38) NOT NULL DEFAULT '',
  poziom INT NOT NULL DEFAULT 0,
  stan INT NOT NULL DEFAULT 0,
  typ INT NOT NULL DEFAULT 0,
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  Alert INT NOT NULL DEFAULT 0,
  AlertAt TIMESTAMP NULL DEFAULT NULL,
  Alert_Tryb INT NOT NULL DEFAULT 0,
  w_terminarzu INT NOT NULL DEFAULT 0,
  stawka_h DOUBLE NOT NULL DEFAULT 0,
  wydajnosc DOUBLE NOT NULL DEFAULT 100,
  PRIMARY KEY (idn),
  KEY crm_usr_links_object (commisionGUID, poziom, osoba),
  KEY crm_usr_links_osoba (osoba)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The person search per keystroke reads surnames and first names by prefix.
ALTER TABLE osoby
  ADD INDEX IF NOT EXISTS osoby_nazwisko_imiona (`Nazwisko`, `imiona`),
  ADD INDEX IF NOT EXISTS osoby_imiona (`imiona`);

-- Features a person must have a value of (the measurements of class 8 for
-- work clothing are listed by priorytet).
ALTER TABLE osoby_cechy
  ADD COLUMN IF NOT EXISTS wymagane INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS priorytet INT NOT NULL DEFAULT 0;
