-- The ledger's postings: the indexes the registers, the posting runs and
-- the balances read by; the internal counters (erp_obj_counters, the
-- posting editor's numbers per year and month); the roads of the ledger's
-- routines (_zapisy_roads), while which the lines' guard lets a routine
-- that checked its own right write what a station may not (the posted and
-- closed states, the journal's numbers).
ALTER TABLE zapisy
  ADD INDEX IF NOT EXISTS ix_zapisy_rok_data (rok, data_dowodu),
  ADD INDEX IF NOT EXISTS ix_zapisy_status_rok (status, rok),
  ADD INDEX IF NOT EXISTS ix_zapisy_numer (rok, numer_dok);

-- One row per counter kind (typ, e.g. 104 the postings' "yyyy/mm/nnnn"),
-- text key, year and month: the last number given. A number is given once
-- and never again, also when the posting it was taken for is not saved.
CREATE TABLE IF NOT EXISTS erp_obj_counters (
  typ INT NOT NULL,
  klucz VARCHAR(50) NOT NULL DEFAULT '',
  rok INT NOT NULL DEFAULT 0,
  miesiac INT NOT NULL DEFAULT 0,
  numer INT NOT NULL DEFAULT 0,
  PRIMARY KEY (typ, klucz, rok, miesiac)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A connection's open road of a ledger routine: written and removed inside
-- the routine's own unit; a station cannot write one (logon schema).
CREATE TABLE IF NOT EXISTS @AUTH@._zapisy_roads (
  connection_id BIGINT UNSIGNED NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
