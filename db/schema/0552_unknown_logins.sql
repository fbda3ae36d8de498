-- The logon's tries counted by where they come from (_sys_logon_verify):
-- the tries of an account from a station other than its home one, and the
-- tries of logins no account has, each for one source (the database
-- account and host the server authenticated the station's connection as,
-- never what the station claims), so that one station locks nothing but its
-- own tries and a login nobody has is answered as a real one would be:
-- tries that run out, a wait that doubles. try_key is the SHA-256 of the
-- kind, the account's GUID or the login's MD5 (which the logon call carries
-- enciphered with the session's secret) and the source; accountGUID names
-- the account for a right password and an unlock, which give its tries
-- back. Rows not tried for a day and without a running wait go, and the
-- table keeps at most 100 000 rows (the oldest go first).
CREATE TABLE IF NOT EXISTS @AUTH@._logon_tries (
  try_key CHAR(64) NOT NULL PRIMARY KEY,
  accountGUID VARCHAR(38) NULL,
  tries INT NOT NULL DEFAULT 3,
  lockouts INT NOT NULL DEFAULT 0,
  locked_until DATETIME NULL,
  seen DATETIME NOT NULL,
  KEY ix_logon_tries_account (accountGUID),
  KEY ix_logon_tries_seen (seen)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
-- The table of an older load that counted only the unknown logins, for
-- every station together.
DROP TABLE IF EXISTS @AUTH@._logon_unknown;
