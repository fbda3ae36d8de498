-- The right keys of the control files, the official forms and the remote
-- scripts: level 1 or more lets the person run them (the server checks the
-- control files' key itself).
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('JPK|Execute', 0, 'Jednolite pliki kontrolne', 'Nieaktywana\r\nUruchamianie'),
  ('IPS|Execute', 0, 'Formularze urzędowe IPS', 'Nieaktywana\r\nUruchamianie'),
  ('SSH|Execute', 0, 'Skrypty systemowe SSH', 'Nieaktywana\r\nUruchamianie');
