-- Who took the editing lock of each document (opng.LockFlag): the logon
-- session (NULL without one) and the connection that set it, in this
-- server run. Noted by the update trigger of opng (opng_guard_bu) when a
-- lock is set, and read only while a lock stands (a cleared lock leaves its
-- note, which the next lock replaces), in the logon schema, where the
-- program's role holds nothing: a station clears only a lock of its own
-- session or of one that has ended; another's lock is cleared by
-- opng_odblokuj, which checks the right and logs.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_locks (
  GUID VARCHAR(38) NOT NULL,
  session_idn BIGINT NULL,
  connection_id BIGINT UNSIGNED NOT NULL,
  server_run BIGINT NOT NULL DEFAULT 0,
  locked_at DATETIME NOT NULL,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The positions' insert guard runs after the insert (oppo_guard_ai): a
-- database made while it ran before the insert drops that trigger.
DROP TRIGGER IF EXISTS oppo_guard_bi;
