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
