-- The second structure number that the about window shows beside nr.
ALTER TABLE wersja ADD COLUMN IF NOT EXISTS nr51 INT NOT NULL DEFAULT 0;

-- User-defined queries of the print scenarios ("IPS" forms): the statements
-- run before the data statement, the data statement and the statements run
-- after it. Rows with no_ips 0 are the official form templates the about
-- window lists.
CREATE TABLE IF NOT EXISTS ips_ng (
  GUID VARCHAR(38) NOT NULL,
  wazne_od DATE NULL,
  nazwa TEXT NULL,
  no_ips INT NOT NULL DEFAULT 0,
  init_sql TEXT NULL,
  data_sql TEXT NULL,
  final_sql TEXT NULL,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
