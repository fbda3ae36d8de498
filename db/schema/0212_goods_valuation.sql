-- The warehouse value of stock movements: what each saved document's
-- positions put into or took out of the value of a stock row
-- (TowrPo.wartosc), one row per position and warehouse it moves, so that a
-- document saved again takes its own part back before it is valued anew.
-- Kept by _oppo_wycena only.
CREATE TABLE IF NOT EXISTS oppo_wycena (
  idn INT NOT NULL AUTO_INCREMENT,
  GUIDNg VARCHAR(38) NOT NULL DEFAULT '',
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  idntowr VARCHAR(38) NOT NULL DEFAULT '',
  magazyn INT NOT NULL DEFAULT 0,
  ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  wartosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_oppo_wycena_ng (GUIDNg)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
