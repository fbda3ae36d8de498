-- The sale price of each goods card and price class as the goods register
-- shows it, kept by the triggers of the price list (cennik) and of the
-- current rates (kursy_calc): of the card's sale prices of the class whose
-- currency has a rate of the default table in the base currency, the one of
-- the latest validity (an empty validity is the oldest), the lower currency
-- number on a tie. The register joins the row by its key instead of
-- grouping the whole price list for every read.
-- The rows live in the logon schema, where no session can make a temporary
-- table of their name, so the triggers write the table itself; the program
-- reads it through the view towary_ceny and writes nothing there.
CREATE TABLE IF NOT EXISTS @AUTH@.towary_ceny (
  idntowr VARCHAR(38) NOT NULL,
  klasa INT NOT NULL,
  waluta INT NOT NULL,
  cena DOUBLE NOT NULL,
  waznoscdo DATE NULL,
  PRIMARY KEY (idntowr, klasa)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @DB@.towary_ceny AS
  SELECT idntowr, klasa, waluta, cena, waznoscdo FROM @AUTH@.towary_ceny;

-- The currencies with a rate of the default table in the base currency, kept
-- by the triggers of kursy_calc beside the prices: a new price asks here
-- whether its currency counts, in the logon schema, without a view.
CREATE TABLE IF NOT EXISTS @AUTH@.towary_ceny_waluty (
  waluta INT NOT NULL,
  PRIMARY KEY (waluta)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
