-- The marks a database made from the template starts with (cleared in the
-- new database, never in the template).
ALTER TABLE wersja
  ADD COLUMN IF NOT EXISTS nr51 INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nr_kl INT NOT NULL DEFAULT 0;

-- The databases an administrator of this database made from the template
-- (_sys_new_database): while one is being filled (state 'COPYING') only it
-- takes the template's tables, so the copy can never write into a database
-- that existed before it.
CREATE TABLE IF NOT EXISTS @AUTH@._sys_new_databases (
  name VARCHAR(64) NOT NULL PRIMARY KEY,
  template VARCHAR(64) NOT NULL,
  osobaGUID VARCHAR(38) NOT NULL,
  state VARCHAR(10) NOT NULL DEFAULT 'COPYING',
  created_at DATETIME NOT NULL,
  finished_at DATETIME NULL
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
