-- The Polish zloty's coins and banknotes (currency 0).
INSERT IGNORE INTO waluty_nominaly (idn, id_waluty, Nazwa, factor, Is_Bilon) VALUES
  (1, 0, '1 gr', 0.01, 1), (2, 0, '2 gr', 0.02, 1), (3, 0, '5 gr', 0.05, 1), (4, 0, '10 gr', 0.10, 1),
  (5, 0, '20 gr', 0.20, 1), (6, 0, '50 gr', 0.50, 1), (7, 0, '1 zł', 1, 1), (8, 0, '2 zł', 2, 1), (9, 0, '5 zł', 5, 1),
  (10, 0, '10 zł', 10, 0), (11, 0, '20 zł', 20, 0), (12, 0, '50 zł', 50, 0), (13, 0, '100 zł', 100, 0),
  (14, 0, '200 zł', 200, 0), (15, 0, '500 zł', 500, 0);
