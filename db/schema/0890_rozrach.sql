-- Settlement pairs: each settlement of two documents is two rows, one from
-- each side (idnoper the near document, idnoper2 its partner), written only
-- by the settlement routines (zelto_rozrach_rozlicz): the program's role
-- reads them. kwota and kwotawal are signed by the near document's sign;
-- each document's settled totals in opng are the rounded sums of its own
-- rows. lp is the order in which the near document settles its partners.
CREATE TABLE IF NOT EXISTS rozrach (
  idnoper VARCHAR(38) NOT NULL,
  idnoper2 VARCHAR(38) NOT NULL,
  lp INT NOT NULL DEFAULT 0,
  kwota DECIMAL(19,4) NOT NULL DEFAULT 0,
  kwotawal DECIMAL(19,4) NOT NULL DEFAULT 0,
  roznice_kursowe DECIMAL(19,4) NOT NULL DEFAULT 0,
  odsetki DECIMAL(19,4) NOT NULL DEFAULT 0,
  odsetki_kredyt DECIMAL(19,4) NOT NULL DEFAULT 0,
  platnikGUID VARCHAR(38) NOT NULL DEFAULT '',
  dni INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idnoper, idnoper2),
  KEY ix_rozrach_idnoper2 (idnoper2)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
