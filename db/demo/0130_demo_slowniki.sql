-- One warehouse and one cash desk for the demo firm.
-- The warehouse belongs to everybody's user group, so that every user sees it.
INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag, ugrpguid) VALUES (1, 'Magazyn główny', 'MG', 1, 'ALL');
INSERT IGNORE INTO kasy (idn, nazwakasy, symbol, kontoFK) VALUES (1, 'Kasa główna', 'KG', '100-01');
