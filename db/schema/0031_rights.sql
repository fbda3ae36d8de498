-- Rights of persons and groups, in the logon schema; the program's database
-- reads them through views. A right is a level 0..5 (0 none, 1 view,
-- 2 enter, 3 edit own records, 4 edit, 5 delete) on a text key (miejsce).

-- The rights dictionary: every key a level may be given for. rodzaj 0 is a
-- key of levels (ValueList holds the six level names). poziom_domyslny is the
-- level that a person without any row for the key gets where the program lets
-- undefined keys pass; NULL gives 0.
CREATE TABLE IF NOT EXISTS @AUTH@.uprawnienia_dict (
  idn INT NOT NULL AUTO_INCREMENT,
  miejsce VARCHAR(50) NOT NULL,
  core_id VARCHAR(38) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT 0,
  opis VARCHAR(255) NOT NULL DEFAULT '',
  ValueList TEXT NULL,
  poziom_domyslny TINYINT NULL,
  PRIMARY KEY (idn),
  UNIQUE KEY uq_uprawnienia_dict_miejsce (miejsce),
  KEY ix_uprawnienia_dict_core (core_id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The levels given to a person or a group (osobaGUID of either).
CREATE TABLE IF NOT EXISTS @AUTH@.uprawnienia (
  idn INT NOT NULL AUTO_INCREMENT,
  osobaGUID VARCHAR(38) NOT NULL,
  miejsce VARCHAR(50) NOT NULL,
  poziom TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY uq_uprawnienia (osobaGUID, miejsce),
  KEY ix_uprawnienia_miejsce (miejsce)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Membership of a person or a group in a group. Every person and group is
-- also a member of itself (osobaGUID = grupaGUID): that row carries the
-- person's own rights.
CREATE TABLE IF NOT EXISTS @AUTH@.grupy_osob (
  osobaGUID VARCHAR(38) NOT NULL,
  grupaGUID VARCHAR(38) NOT NULL,
  PRIMARY KEY (osobaGUID, grupaGUID),
  KEY ix_grupy_osob_grupa (grupaGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Contacts of a person: typ_medium 0 and 2 telephones, 3 e-mail.
CREATE TABLE IF NOT EXISTS kontakty (
  idn INT NOT NULL AUTO_INCREMENT,
  osobaGUID VARCHAR(38) NOT NULL,
  typ_medium INT NOT NULL DEFAULT 0,
  adres VARCHAR(255) NOT NULL DEFAULT '',
  nieaktywny TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_kontakty_osoba (osobaGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- What the rights and the logon against the persons table read of a person:
-- rodzaj 1 a person (0 a group), user_type 1 a user of the program, datas the
-- MD5 digest of the password of that logon, err_logon_count its failed tries.
ALTER TABLE osoby
  ADD COLUMN IF NOT EXISTS deleted TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rodzaj INT NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS user_type INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Administrator TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datas VARCHAR(64) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS err_logon_count INT NOT NULL DEFAULT 0;
