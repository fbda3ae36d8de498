-- The fiscal-print marks that opng_status_zmien is taking back right now:
-- one row per connection and document, written and removed inside the
-- routine's own transaction. The receipts' guard (opng_fiscal_guard_bu)
-- lets a program account clear the mark only while such a row exists; it
-- lives in the logon schema, where the program's role holds nothing, so a
-- station cannot write one itself.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_fiscal_unlock (
  connection_id BIGINT UNSIGNED NOT NULL,
  GUID VARCHAR(38) NOT NULL,
  PRIMARY KEY (connection_id, GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The primary dictionaries as the server's own routines read them (the flow
-- statuses' names of the log rows): a connection's temporary table of that
-- name cannot stand in for the table inside a definer's routine.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.slowniki_pierwotne AS
  SELECT * FROM @DB@.slowniki_pierwotne;
