-- Employee data (GUID = the person's GUID), the features held by persons,
-- planned leaves and the accounts of persons for outside services.
CREATE TABLE IF NOT EXISTS Pracownicy (
  GUID VARCHAR(38) NOT NULL,
  NrEwidencyjny VARCHAR(20) NOT NULL DEFAULT '',
  stanowisko VARCHAR(38) NOT NULL DEFAULT '',
  KategoriaPracownicza INT NOT NULL DEFAULT 0,
  GUID_workgroup VARCHAR(38) NOT NULL DEFAULT '',
  GUID_division VARCHAR(38) NOT NULL DEFAULT '',
  dozor INT NOT NULL DEFAULT 0,
  dzial INT NOT NULL DEFAULT 0,
  ToPracownik INT NOT NULL DEFAULT 1,
  CzyObecniePracuje INT NOT NULL DEFAULT 1,
  Zast1GUID VARCHAR(38) NOT NULL DEFAULT '',
  Zast2GUID VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A feature held by a person (IdnDetalu: osoby_cechy.idn); ugrpGUID is the
-- rights group whose members see the row.
CREATE TABLE IF NOT EXISTS umiejetnosci (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID_Pracownika VARCHAR(38) NOT NULL DEFAULT '',
  IdnDetalu INT NOT NULL DEFAULT 0,
  IdnDetaluLK VARCHAR(100) NOT NULL DEFAULT '',
  TypSlownika INT NOT NULL DEFAULT 0,
  Opis VARCHAR(100) NOT NULL DEFAULT '',
  fullopis TEXT NULL,
  DataNadania DATE NULL,
  DataWaznosci DATE NULL,
  ugrpGUID VARCHAR(38) NOT NULL DEFAULT 'ALL',
  PRIMARY KEY (idn),
  KEY umiejetnosci_prac (GUID_Pracownika, IdnDetalu),
  KEY umiejetnosci_detal (IdnDetalu)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS plan_urlopow (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID_Pracownika VARCHAR(38) NOT NULL DEFAULT '',
  UrlopOd DATE NULL,
  UrlopDo DATE NULL,
  PRIMARY KEY (idn),
  KEY plan_urlopow_prac (GUID_Pracownika, UrlopOd)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Accounts of a person for outside services (RecType 0). haslo holds the
-- password enciphered by the station (hex text), never the password itself;
-- lists select the account without it.
CREATE TABLE IF NOT EXISTS user_account (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  osobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  typ INT NOT NULL DEFAULT 2,
  login VARCHAR(50) NOT NULL DEFAULT '',
  haslo VARCHAR(255) NOT NULL DEFAULT '',
  mail VARCHAR(250) NOT NULL DEFAULT '',
  data_od DATE NULL,
  data_do DATE NULL,
  status INT NOT NULL DEFAULT 1,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  RecType INT NOT NULL DEFAULT 0,
  ServerGUID VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  UNIQUE KEY user_account_guid (GUID),
  KEY user_account_osoba (osobaGUID),
  KEY user_account_login (login)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
