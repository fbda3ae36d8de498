-- A sale's receipt asked for at its save: the session that asked and the
-- cash desk it takes the money in. The save's numbering makes the KP and
-- pairs it with the sale in the save's own transaction and removes the row
-- (_opng_kp_przy_zapisie); a station writes it only through
-- opng_kp_przy_zapisie. Rows are read plainly and written by their whole
-- key only, so no save holds a gap of this table another save inserts in.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_kp_zlecenia (
  GUID VARCHAR(38) NOT NULL,
  connection_id BIGINT UNSIGNED NOT NULL,
  nrkasy INT NOT NULL,
  PRIMARY KEY (connection_id, GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The lines of one cash report or bank statement: a new line's position is
-- the report's next one, read by the documents' trigger with shared locks
-- on that report's lines only (without the index it locked every header it
-- passed, also the sales another station is saving, and a sale's receipt
-- deadlocked with them).
CREATE INDEX IF NOT EXISTS ix_opng_kasa_raport ON opng (nrkasy, nrraportu, pozycjawyciagu);
