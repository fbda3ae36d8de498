-- Logon sessions of the program: one row per server session that a
-- workstation opens, in the logon schema (the program's role holds nothing
-- there). session_key is the session's secret: it leaves the server only in
-- the answer that opens the session and travels in no statement; a call names
-- the session by session_key_sha (its SHA-256) and proves the secret with a
-- digest over the call, the calling connection and a counter above last_n.
-- A session belongs to its connection of the server run server_boot (the
-- run's random number, _sys_logon_boot), so a connection of a later run with
-- the same number is nobody.
-- state: NEW (opened, nobody authorised), PSWD.CHANGE (credentials verified,
-- the password must be changed first), PSWD.CHANGED (changed in this
-- session, waiting for the logon by the user's GUID), LOGGED, OFF. Ended
-- and stale sessions are deleted (_sys_logon_sweep), so the table holds
-- little more than the sessions in use. Times are the server's real time
-- (_sys_now). station_account is the account and host the server
-- authenticated the connection that opened the session as (USER()): with
-- the station's texts it names the station a user's home station is.
-- Written only by the logon procedures.
CREATE TABLE IF NOT EXISTS @AUTH@._db_logons (
  idn BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  session_key_sha CHAR(64) NOT NULL,
  session_key VARCHAR(38) NOT NULL DEFAULT '',
  last_n BIGINT UNSIGNED NOT NULL DEFAULT 0,
  server_boot BIGINT NOT NULL DEFAULT 0,
  connection_id BIGINT UNSIGNED NULL,
  state VARCHAR(20) NOT NULL DEFAULT 'NEW',
  osobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  login VARCHAR(64) NOT NULL DEFAULT '',
  host VARCHAR(255) NOT NULL DEFAULT '',
  host_name VARCHAR(255) NOT NULL DEFAULT '',
  mac_address VARCHAR(64) NOT NULL DEFAULT '',
  app_name VARCHAR(255) NOT NULL DEFAULT '',
  app_id VARCHAR(255) NOT NULL DEFAULT '',
  app_ver VARCHAR(64) NOT NULL DEFAULT '',
  started_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  last_seen DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  closed_at DATETIME NULL,
  UNIQUE KEY uq_db_logons_key (session_key_sha),
  KEY ix_db_logons_conn (connection_id),
  KEY ix_db_logons_user (osobaGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
ALTER TABLE @AUTH@._db_logons
  ADD COLUMN IF NOT EXISTS session_key VARCHAR(38) NOT NULL DEFAULT '' AFTER session_key_sha,
  ADD COLUMN IF NOT EXISTS last_n BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER session_key,
  ADD COLUMN IF NOT EXISTS server_boot BIGINT NOT NULL DEFAULT 0 AFTER last_n,
  ADD COLUMN IF NOT EXISTS station_account VARCHAR(400) NOT NULL DEFAULT '' AFTER host,
  ADD KEY IF NOT EXISTS ix_db_logons_boot (server_boot),
  ADD KEY IF NOT EXISTS ix_db_logons_seen (last_seen),
  ADD KEY IF NOT EXISTS ix_db_logons_closed (closed_at),
  ADD KEY IF NOT EXISTS ix_db_logons_state (state, closed_at);
-- Sessions of an older load carry no secret and end with the upgrade.
DELETE FROM @AUTH@._db_logons WHERE session_key = '';

-- The number of the running server run (_sys_logon_boot): one row, drawn at
-- random by the first call after a start; a MEMORY table, so every restart
-- empties it.
CREATE TABLE IF NOT EXISTS @AUTH@._server_run (
  id TINYINT NOT NULL PRIMARY KEY,
  run_key BIGINT NOT NULL
) ENGINE=MEMORY;

-- The sessions table of earlier versions; sessions do not outlive an upgrade.
DROP TABLE IF EXISTS sys_db_logons;

-- Failed statements reported by the workstations.
CREATE TABLE IF NOT EXISTS sys_error_reports (
  idn BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  reported_at DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3),
  program_version VARCHAR(255) NOT NULL DEFAULT '',
  module VARCHAR(32) NOT NULL DEFAULT '',
  report_text MEDIUMTEXT NOT NULL,
  extra1 TEXT NULL,
  extra2 TEXT NULL,
  login VARCHAR(64) NOT NULL DEFAULT '',
  host VARCHAR(255) NOT NULL DEFAULT '',
  db_user VARCHAR(255) NOT NULL DEFAULT '',
  connection_id BIGINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_sys_error_reports_at (reported_at)
) ENGINE=InnoDB;

-- The sessions' sweep every minute (where the server's event scheduler
-- runs): idle and ended sessions and their database accounts go, and the
-- connections of those accounts end, without waiting for the next logon.
CREATE OR REPLACE EVENT _sys_logon_sweep_minute ON SCHEDULE EVERY 1 MINUTE DO CALL _sys_logon_sweep();
