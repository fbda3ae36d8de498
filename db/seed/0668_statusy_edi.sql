-- The sending statuses of electronic delivery documents (opng.statusEDI), a
-- primary dictionary the firm may extend. Names users changed stay.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Opis) VALUES
  ('STATUSY_EDI', 'Statusy wysyłki EDI', 'Status wysyłki dokumentu elektronicznego (kolumna statusEDI)');
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System, lp) VALUES
  ('STATUSY_EDI', '0', 'Nie wysłano', 1, '1'),
  ('STATUSY_EDI', '1', 'Przygotowany do wysłania', 1, '2'),
  ('STATUSY_EDI', '2', 'Wysłano', 0, '3'),
  ('STATUSY_EDI', '3', 'Potwierdzony przez odbiorcę', 0, '4'),
  ('STATUSY_EDI', '4', 'Błąd wysyłki', 0, '5');
