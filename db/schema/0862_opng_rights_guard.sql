-- The documents a connection of the program's accounts created in this
-- server run: noted by the insert trigger of opng (opng_guard_ai), read by
-- the documents' rights check (_opng_guard_rights) only where it would
-- refuse, so that a person who may enter documents but not change them
-- (level "Wprowadzanie") finishes the save of his own new document, whose
-- header and positions the save writes after their first insert. In the
-- logon schema, where the program's role holds nothing.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_created (
  GUID VARCHAR(38) NOT NULL,
  connection_id BIGINT UNSIGNED NOT NULL,
  server_run BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (GUID, connection_id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The marks a server routine is writing right now: one row per connection
-- and document, written and removed inside the routine's own transaction
-- (the register's status, flow, EDI and mail marks, the close, the posted
-- mark of the bookkeeping and of a copy with its postings). The documents'
-- guard (opng_guard_bu) lets a program account change these marks only
-- while such a row stands; a station cannot write one itself.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_mark_roads (
  connection_id BIGINT UNSIGNED NOT NULL,
  GUID VARCHAR(38) NOT NULL,
  PRIMARY KEY (connection_id, GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
