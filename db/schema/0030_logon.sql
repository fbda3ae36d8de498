-- Values of the whole database by key: the logon salt ('_SLT_#'), the logon
-- protocol version, the lock-out and password-age limits, the owner.
CREATE TABLE IF NOT EXISTS _db_globals (
  `Key` VARCHAR(64) NOT NULL PRIMARY KEY,
  `Value` TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The application identifiers the logon accepts.
CREATE TABLE IF NOT EXISTS _db_applications (
  app_id VARCHAR(100) NOT NULL PRIMARY KEY,
  name VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- User accounts. osobaGUID is the person (osoby.GUID) the account belongs
-- to, the user GUID of the logon. login_md5 is MD5 of the login's
-- Windows-1250 bytes, against which the logon's login digest is checked.
-- logon_tries counts the tries left; at 0 the account is locked.
CREATE TABLE IF NOT EXISTS _user_accounts (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  GUID VARCHAR(38) NOT NULL,
  osobaGUID VARCHAR(38) NOT NULL,
  login VARCHAR(50) NOT NULL,
  login_md5 CHAR(32) AS (MD5(login)) PERSISTENT,
  Ad_mail VARCHAR(100) NOT NULL DEFAULT '',
  user_type INT NOT NULL DEFAULT 1,
  Administrator TINYINT NOT NULL DEFAULT 0,
  logon_tries INT NOT NULL DEFAULT 3,
  pswd_changed DATETIME NULL,
  pswd_must_change TINYINT NOT NULL DEFAULT 0,
  pswd_reset_requested DATETIME NULL,
  last_logon DATETIME NULL,
  UNIQUE KEY uq_user_accounts_guid (GUID),
  UNIQUE KEY uq_user_accounts_login (login),
  KEY ix_user_accounts_osoba (osobaGUID),
  KEY ix_user_accounts_login_md5 (login_md5)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The password verifiers: MD5 of the password's Windows-1250 bytes (MD5 of
-- the empty text for an empty password). Only the logon procedures read or
-- write this table; the program's database role has no right to it.
CREATE TABLE IF NOT EXISTS _user_verifiers (
  accountGUID VARCHAR(38) NOT NULL PRIMARY KEY,
  verifier CHAR(32) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- What the logon reads of a person.
ALTER TABLE osoby
  ADD COLUMN IF NOT EXISTS ugrpGUID VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Nazwisko VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Imie1 VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Imie2 VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Stanowisko VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Dzial VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Nazwa_Dzialu VARCHAR(100) NOT NULL DEFAULT '';
