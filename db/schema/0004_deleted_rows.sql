-- The keys of rows deleted from the tables that log their deletions: a
-- register that refreshes only its changed rows reads here which of its
-- cached rows are gone, instead of counting its whole statement again. A
-- trigger of the table writes each row (_sys_log_deletions makes them), so
-- a deletion by any session or statement is logged; the program's role only
-- reads the log. TRUNCATE fires no trigger: a truncated table is not
-- followed (kept_since moves on with _sys_deleted_rows_purge, or a register
-- reads the table whole at its next open).
CREATE TABLE IF NOT EXISTS sys_deleted_rows (
  id BIGINT NOT NULL AUTO_INCREMENT,
  table_name VARCHAR(64) NOT NULL,
  key_value VARCHAR(100) NOT NULL,
  deleted_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id),
  KEY sys_deleted_rows_time (table_name, deleted_at)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The tables whose deletions are logged, by the key column the log holds;
-- the log is complete for deletions after kept_since (a register whose rows
-- are older reads them whole again).
CREATE TABLE IF NOT EXISTS sys_deleted_rows_tables (
  table_name VARCHAR(64) NOT NULL,
  key_column VARCHAR(64) NOT NULL,
  kept_since TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (table_name)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
