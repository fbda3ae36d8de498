-- Tax offices. Only the columns the company data keys read; the tax area
-- adds the rest.
CREATE TABLE IF NOT EXISTS US (
  GUID VARCHAR(38) NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
