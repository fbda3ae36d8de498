-- The flow statuses of documents and orders (opng.status_obieg,
-- zmng.status_obieg), a primary dictionary the firm may extend; poziom_upr
-- is the level of the order right a status needs. Names users changed stay.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Opis) VALUES
  ('STATUSY_OBIEGU', 'Statusy obiegu dokumentów', 'Status obiegu dokumentu i zamówienia (kolumna status_obieg)');
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System, lp, poziom_upr) VALUES
  ('STATUSY_OBIEGU', '0', 'Brak', 1, '1', 1),
  ('STATUSY_OBIEGU', '1', 'Wprowadzony', 0, '2', 1),
  ('STATUSY_OBIEGU', '2', 'Do sprawdzenia', 0, '3', 1),
  ('STATUSY_OBIEGU', '3', 'Sprawdzony', 0, '4', 1),
  ('STATUSY_OBIEGU', '4', 'Do zatwierdzenia', 0, '5', 1),
  ('STATUSY_OBIEGU', '5', 'Zatwierdzony', 0, '6', 2),
  ('STATUSY_OBIEGU', '6', 'Odrzucony', 0, '7', 2),
  ('STATUSY_OBIEGU', '7', 'Zaksięgowany', 0, '8', 3);
