-- The right keys of the ledger's lines: "zapisyfk|poziom" level 2 enters
-- postings, 3 changes one's own temporary lines, 4 anyone's, 5 deletes
-- postings; the posting of temporary lines, the closing of a period and
-- the correction of a closed date each have their own key.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('zapisyfk|poziom', 0, 'Zapisy księgowe', 'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie'),
  ('ZapisyFK|ksiegowanie', 0, 'Księgowanie zapisów', 'Nieaktywna\r\nAktywna'),
  ('ZapisyFK|zamkniecieokresu', 0, 'Zamknięcie okresu księgowego', 'Nieaktywna\r\nAktywna'),
  ('ZapisyFK|korektazapisu', 0, 'Korekta zapisu w zamkniętym okresie', 'Nieaktywna\r\nAktywna');
