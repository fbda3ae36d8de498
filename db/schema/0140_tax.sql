-- Tax offices: the dictionary the company data, the declarations and the
-- payroll point to by GUID. idn is a number kept beside the key; symbol is
-- the user's short name of the office (required by the program), kod_urzedu
-- the office's four-digit code in the declarations.
CREATE TABLE IF NOT EXISTS US (
  GUID VARCHAR(38) NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

ALTER TABLE US
  ADD COLUMN IF NOT EXISTS idn INT NOT NULL AUTO_INCREMENT UNIQUE,
  ADD COLUMN IF NOT EXISTS symbol VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS KodPocztowy VARCHAR(6) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS miasto VARCHAR(80) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ulica VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS NrDomu VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS KontoPDOF VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Bank VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS kod_urzedu VARCHAR(10) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS US_symbol (symbol);
