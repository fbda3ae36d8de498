-- The stock check of an edit copy on the document's day, per logon session
-- (oper_Delta_Tools): the goods and warehouses whose stock on the day of
-- receipt, less what later documents moved, would fall below zero by what
-- the copy takes. Kept with the session's other shortage rows.
CREATE TABLE IF NOT EXISTS @AUTH@._ng_e_braki_dzien (
  idn BIGINT NOT NULL AUTO_INCREMENT,
  session_idn BIGINT NOT NULL,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  IdnTowr VARCHAR(38) NOT NULL DEFAULT '',
  Magazyn INT NOT NULL DEFAULT 0,
  na_dzien DECIMAL(19,4) NOT NULL DEFAULT 0,
  Ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_ng_e_braki_dzien (session_idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
