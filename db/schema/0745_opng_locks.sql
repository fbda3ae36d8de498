-- Who holds the editing lock of each document (opng.LockFlag): the logon
-- session (NULL without one) and the connection that set it, in this
-- server run. Kept by the update trigger of opng (opng_guard_bu), in the
-- logon schema, where the program's role holds nothing: a station clears
-- only a lock of its own session or of one that has ended; another's lock
-- is cleared by opng_odblokuj, which checks the right and logs.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_locks (
  GUID VARCHAR(38) NOT NULL,
  session_idn BIGINT NULL,
  connection_id BIGINT UNSIGNED NOT NULL,
  server_run BIGINT NOT NULL DEFAULT 0,
  locked_at DATETIME NOT NULL,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
