-- Bank accounts of counterparties: the register lists a counterparty's
-- account numbers.
CREATE TABLE IF NOT EXISTS rachbankowe (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  kontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  NrRachunku VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_rachbankowe_kontr (kontrGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The rest of an account as the dictionaries' shells read and edit it: its
-- name, bank, kind of payment, currency, SWIFT, whether it is in use and
-- the last check against the register of VAT payers' accounts.
ALTER TABLE rachbankowe
  MODIFY COLUMN NrRachunku VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS NazwaKonta VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS BankGUID VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS rodzaj INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS SWIFT VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS waluta INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nieaktywny INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS status_weryfikacji VARCHAR(255) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS data_weryfikacji DATE NULL;
