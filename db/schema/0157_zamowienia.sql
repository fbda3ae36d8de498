-- Order headers: the order statistics of a counterparty are computed from
-- the dates of its orders.
CREATE TABLE IF NOT EXISTS zamowienia (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  kontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  data DATE NULL,
  deleted INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_zamowienia_kontr (kontrGUID, data)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
