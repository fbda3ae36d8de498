-- Bank statements: the employees' own accounts (payroll transfers found on
-- a statement are told apart by them) and the currency FIFO matches of the
-- cash desks and bank accounts.
ALTER TABLE Pracownicy ADD COLUMN IF NOT EXISTS nrrachunku VARCHAR(50) NOT NULL DEFAULT '';

-- One row per side of a FIFO match: the document whose open currency
-- amount the row reduces (przychodGUID), the document on the other side
-- (rozchodGUID), the currency amount and its base-currency value. Written
-- only by banki_fifo_nalicz and banki_fifo_usun; the program reads it.
CREATE TABLE IF NOT EXISTS banki_fifo (
  idn BIGINT NOT NULL AUTO_INCREMENT,
  przychodGUID VARCHAR(38) NOT NULL,
  rozchodGUID VARCHAR(38) NOT NULL,
  kwota DECIMAL(19,6) NOT NULL DEFAULT 0,
  kwotapln DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_banki_fifo_przychod (przychodGUID),
  KEY ix_banki_fifo_rozchod (rozchodGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
