-- Number counters of documents: one row per series, Nr the last number drawn
-- (a new series starts at 0, so its first number is 1). numdok holds the
-- document-number series, numwewn the internal-number series; a series is the
-- numbering kind (Rodzaj) and the warehouse group, the warehouse itself for
-- the cash kinds, or 1 when the kind shares one series (operdoc.wspolna,
-- operdoc.wspolna_wewn). Numbers are drawn only through numdok_draw, inside
-- the transaction of the save that uses them: the program's role reads the
-- counters and never writes them.
CREATE TABLE IF NOT EXISTS numdok (
  Nr INT NOT NULL DEFAULT 0,
  Rodzaj INT NOT NULL,
  Magazyn INT NOT NULL,
  PRIMARY KEY (Rodzaj, Magazyn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS numwewn (
  Nr INT NOT NULL DEFAULT 0,
  Rodzaj INT NOT NULL,
  Magazyn INT NOT NULL,
  PRIMARY KEY (Rodzaj, Magazyn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
