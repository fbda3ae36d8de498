-- One warehouse and one cash desk for the demo firm.
INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag) VALUES (1, 'Magazyn główny', 'MG', 1);
INSERT IGNORE INTO kasy (idn, nazwakasy, symbol) VALUES (1, 'Kasa główna', 'KG');
