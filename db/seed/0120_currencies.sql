-- The base currency (IDN 0) and the currencies most Polish firms trade in,
-- by their numeric ISO 4217 codes.
INSERT IGNORE INTO waluty (IDN, NazwaWaluty, Symbol, Opis, Factor, Flaga) VALUES
  (0, 'złoty', 'PLN', 'złoty polski', 1, 0),
  (978, 'euro', 'EUR', 'euro', 1, 0),
  (840, 'dolar amerykański', 'USD', 'dolar amerykański', 1, 0),
  (826, 'funt szterling', 'GBP', 'funt szterling', 1, 0),
  (756, 'frank szwajcarski', 'CHF', 'frank szwajcarski', 1, 0),
  (203, 'korona czeska', 'CZK', 'korona czeska', 1, 0);

INSERT IGNORE INTO tabele_kursowe (idn, nazwa) VALUES (1, 'Tabela A kursów średnich NBP');
