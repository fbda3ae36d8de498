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

-- The flags of the seeded currencies (the index of the picture in the
-- program's list of flags: 1 PL, 2 EU, 3 US, 4 GB, 5 CH, 6 CZ); a flag the
-- firm chose stands.
UPDATE waluty SET Flaga = CASE IDN WHEN 0 THEN 1 WHEN 978 THEN 2 WHEN 840 THEN 3 WHEN 826 THEN 4
                                   WHEN 756 THEN 5 WHEN 203 THEN 6 END
WHERE Flaga = 0 AND IDN IN (0, 978, 840, 826, 756, 203);
