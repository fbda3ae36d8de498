-- The number of stock rows (TowrPo) of each goods card, kept by the
-- triggers of the stock rows and of the cards: the goods register finds the
-- cards without a single stock row (its view of goods never moved) from the
-- index of the count, instead of probing the stock of every card. A row for
-- every card and for every key a stock row names; each stock row inserted,
-- deleted or moved to another card moves its card's count by one under that
-- row's lock, so stations writing at once add up. The rows live in the
-- logon schema, which the program's account cannot write; it reads them
-- through the view.
CREATE TABLE IF NOT EXISTS @AUTH@.towary_stan_wiersze (
  idntowr VARCHAR(38) NOT NULL,
  wiersze INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idntowr),
  KEY ix_towary_stan_wiersze (wiersze)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @DB@.towary_stan_wiersze AS
  SELECT idntowr, wiersze FROM @AUTH@.towary_stan_wiersze;
