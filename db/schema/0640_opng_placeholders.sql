-- The placeholder headers of new classic documents: a new document's
-- header is written at once with the numbers "LOCKED" and deleted 1, and
-- becomes a document when it is saved. Whose each placeholder is: the logon
-- session (NULL without one) and the connection that wrote it, in this
-- server run. Kept by the insert trigger of opng (opng_placeholder_ai), in
-- the logon schema, where the program's role holds nothing; the
-- placeholders of a session that has ended are removed by
-- opng_placeholder('Sweep'), which the sessions' sweep and the minute's
-- event run.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_placeholders (
  GUID VARCHAR(38) NOT NULL,
  session_idn BIGINT NULL,
  connection_id BIGINT UNSIGNED NOT NULL,
  server_run BIGINT NOT NULL DEFAULT 0,
  created_at DATETIME NOT NULL,
  PRIMARY KEY (GUID),
  KEY ix_opng_placeholders_session (session_idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE OR REPLACE EVENT opng_placeholder_sweep_minute ON SCHEDULE EVERY 1 MINUTE DO CALL opng_placeholder('Sweep', '');

-- The column of the revenue book a document goes to (7 sales, 10
-- purchases of goods, 14 other expenses, 0 none; the new header's default
-- by its kind's group). Nullable: the edit copy's save copies the header's
-- columns from a table that lacks it.
ALTER TABLE opng ADD COLUMN IF NOT EXISTS kolumnaKPR INT NULL DEFAULT 0;
ALTER TABLE opng MODIFY COLUMN kolumnaKPR INT NULL DEFAULT 0;
