-- The contexts of mail templates, as a primary dictionary; the orders'
-- context is the first the program offers. Names users changed stay.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Opis) VALUES
  ('MAIL_CONTENTS', 'Konteksty szablonów e-mail', 'Konteksty, dla których przygotowuje się szablony wiadomości e-mail');
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System, ParamExtra, lp) VALUES
  ('MAIL_CONTENTS', 'Zamowienia', 'Zamowienia', 1, '', '1');
