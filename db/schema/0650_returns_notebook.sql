-- The returns notebook: per counterparty, warehouse and goods item the
-- quantity the customer still has to give back.
CREATE TABLE IF NOT EXISTS notatnik_zwrotow (
  idn INT NOT NULL AUTO_INCREMENT,
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  Magazyn INT NOT NULL DEFAULT 0,
  idnTowr VARCHAR(38) NOT NULL DEFAULT '',
  Ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  Status INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_notatnik_zwrotow_kontr (KontrGUID, Magazyn, idnTowr)
) ENGINE=InnoDB;

-- A counterparty merged into another takes its returns along.
INSERT IGNORE INTO kontrah_merge_columns (tabela, kolumna, rodzaj, unikalny, uwagi) VALUES
  ('notatnik_zwrotow', 'KontrGUID', 'GUID', 0, 'notatnik zwrotów');
