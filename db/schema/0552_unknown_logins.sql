-- The tries of logins no account has, counted as an account's tries from
-- other stations are (_sys_logon_verify), so that a login nobody has is
-- answered as a real one would be: tries that run out, a wait that doubles.
-- login_key is the SHA-256 of the login's MD5, which the logon call carries
-- enciphered with the session's secret. Rows of logins not tried for a day
-- and without a running wait go, and the table keeps at most 100 000 rows
-- (the oldest go first).
CREATE TABLE IF NOT EXISTS @AUTH@._logon_unknown (
  login_key CHAR(64) NOT NULL PRIMARY KEY,
  tries INT NOT NULL DEFAULT 3,
  lockouts INT NOT NULL DEFAULT 0,
  locked_until DATETIME NULL,
  seen DATETIME NOT NULL,
  KEY ix_logon_unknown_seen (seen)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
