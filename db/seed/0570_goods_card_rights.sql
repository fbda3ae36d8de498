-- The right keys of the goods card's purchase prices and barcode button:
-- a key that a person's rights hold at level 0 leaves the evidence price or
-- the last purchase price read only, or hides the barcode button; a person
-- without a row for the key is not limited by it.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('EdycjaCenyEwidencyjnej', 0, 'Zmiana ceny ewidencyjnej na karcie towaru', 'Brak\r\nZmiana\r\nZmiana\r\nZmiana\r\nZmiana\r\nZmiana', NULL),
  ('EdycjaOstCenyNabycia', 0, 'Zmiana ostatniej ceny nabycia na karcie towaru', 'Brak\r\nZmiana\r\nZmiana\r\nZmiana\r\nZmiana\r\nZmiana', NULL),
  ('TW_GenerowanieKoduKreskowego', 0, 'Nadawanie kodu kreskowego na karcie towaru', 'Brak\r\nNadawanie\r\nNadawanie\r\nNadawanie\r\nNadawanie\r\nNadawanie', NULL);
