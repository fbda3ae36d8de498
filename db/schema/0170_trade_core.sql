-- Headers of trade, warehouse, cash and bank documents, as far as they are
-- read so far: the bank account a document names (IdnRachunku, 0 for none),
-- counted by the counterparties' bank-account editor before an account is
-- changed or deleted. The trade documents area adds the rest of the header.
CREATE TABLE IF NOT EXISTS opng (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  IdnRachunku INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_opng_guid (GUID),
  KEY ix_opng_rachunek (IdnRachunku)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
