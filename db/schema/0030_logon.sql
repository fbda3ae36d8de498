-- Values of the whole database by key: the logon salt ('_SLT_#'), the logon
-- protocol version, the lock-out, password-age, password-rule and session
-- limits, the owner, the statements account's password.
CREATE TABLE IF NOT EXISTS @AUTH@._db_globals (
  `Key` VARCHAR(64) NOT NULL PRIMARY KEY,
  `Value` TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The application identifiers the logon accepts.
CREATE TABLE IF NOT EXISTS @AUTH@._db_applications (
  app_id VARCHAR(100) NOT NULL PRIMARY KEY,
  name VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- User accounts. osobaGUID is the person (osoby.GUID) the account belongs
-- to, the user GUID of the logon. login_md5 is MD5 of the login's
-- Windows-1250 bytes, against which the logon's login digest is checked.
-- logon_tries counts the tries left; at 0 the account waits until
-- locked_until, and every lock-out in a row (lockouts) doubles the wait.
CREATE TABLE IF NOT EXISTS @AUTH@._user_accounts (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  GUID VARCHAR(38) NOT NULL,
  osobaGUID VARCHAR(38) NOT NULL,
  login VARCHAR(50) NOT NULL,
  login_md5 CHAR(32) AS (MD5(login)) PERSISTENT,
  Ad_mail VARCHAR(100) NOT NULL DEFAULT '',
  user_type INT NOT NULL DEFAULT 1,
  Administrator TINYINT NOT NULL DEFAULT 0,
  logon_tries INT NOT NULL DEFAULT 3,
  lockouts INT NOT NULL DEFAULT 0,
  locked_until DATETIME NULL,
  pswd_changed DATETIME NULL,
  pswd_must_change TINYINT NOT NULL DEFAULT 0,
  pswd_reset_requested DATETIME NULL,
  last_logon DATETIME NULL,
  UNIQUE KEY uq_user_accounts_guid (GUID),
  UNIQUE KEY uq_user_accounts_login (login),
  KEY ix_user_accounts_osoba (osobaGUID),
  KEY ix_user_accounts_login_md5 (login_md5)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
ALTER TABLE @AUTH@._user_accounts
  ADD COLUMN IF NOT EXISTS lockouts INT NOT NULL DEFAULT 0 AFTER logon_tries,
  ADD COLUMN IF NOT EXISTS locked_until DATETIME NULL AFTER lockouts;
-- The account's home station: the one of its most recent successful logon
-- (SHA-256 of the host, host name and MAC address its session was opened
-- with), which has tries and a wait of its own, so that wrong passwords sent
-- from other stations never keep the account's user out of it
-- (_sys_logon_verify).
ALTER TABLE @AUTH@._user_accounts
  ADD COLUMN IF NOT EXISTS home_station CHAR(64) NULL,
  ADD COLUMN IF NOT EXISTS home_tries INT NOT NULL DEFAULT 3,
  ADD COLUMN IF NOT EXISTS home_lockouts INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS home_locked_until DATETIME NULL;

-- The password verifiers, salted per account: SHA-256 of salt ":" login ":"
-- MD5 of the password's Windows-1250 bytes (_sys_verifier). Only the logon
-- procedures read or write this table.
CREATE TABLE IF NOT EXISTS @AUTH@._user_verifiers (
  accountGUID VARCHAR(38) NOT NULL PRIMARY KEY,
  verifier CHAR(64) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
ALTER TABLE @AUTH@._user_verifiers MODIFY verifier CHAR(64) NOT NULL;

-- What the logon reads of a person.
ALTER TABLE osoby
  ADD COLUMN IF NOT EXISTS ugrpGUID VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Nazwisko VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Imie1 VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Imie2 VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Stanowisko VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Dzial VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Nazwa_Dzialu VARCHAR(100) NOT NULL DEFAULT '';
