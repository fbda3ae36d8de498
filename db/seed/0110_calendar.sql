-- Every day of the year (a leap year gives 29 February too).
INSERT IGNORE INTO Kalendarium (dzien, miesiac)
SELECT DAYOFMONTH(d), MONTH(d) FROM (SELECT DATE('2024-01-01') + INTERVAL seq DAY AS d FROM seq_0_to_365) t;

-- The statutory public holidays that fall on the same date every year
-- (kind 3), each from the year it took effect.
INSERT INTO Kalendarium (dzien, miesiac, swieto, NazwaSwieta, RodzSwieta, od_roku) VALUES
  (1, 1, 1, 'Nowy Rok', 3, 0),
  (6, 1, 1, 'Święto Trzech Króli', 3, 2011),
  (1, 5, 1, 'Święto Pracy', 3, 0),
  (3, 5, 1, 'Święto Konstytucji 3 Maja', 3, 0),
  (15, 8, 1, 'Wniebowzięcie Najświętszej Maryi Panny', 3, 0),
  (1, 11, 1, 'Wszystkich Świętych', 3, 0),
  (11, 11, 1, 'Narodowe Święto Niepodległości', 3, 0),
  (24, 12, 1, 'Wigilia Bożego Narodzenia', 3, 2025),
  (25, 12, 1, 'Boże Narodzenie (pierwszy dzień)', 3, 0),
  (26, 12, 1, 'Boże Narodzenie (drugi dzień)', 3, 0)
ON DUPLICATE KEY UPDATE
  swieto = IF(RodzSwieta = 0, VALUES(swieto), swieto),
  NazwaSwieta = IF(RodzSwieta = 0, VALUES(NazwaSwieta), NazwaSwieta),
  od_roku = IF(RodzSwieta = 0, VALUES(od_roku), od_roku),
  RodzSwieta = IF(RodzSwieta = 0, VALUES(RodzSwieta), RodzSwieta);
