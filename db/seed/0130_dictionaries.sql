-- The two legal interest tables the settlements read (their rates are
-- entered by the firm as they are announced).
INSERT IGNORE INTO tabeleodsetek (GUID, nazwa, rodzaj) VALUES
  ('{ODSETKI}', 'Odsetki ustawowe za opóźnienie', 0),
  ('{ODSETKI KUPIECKIE}', 'Odsetki za opóźnienie w transakcjach handlowych', 0);
