-- The primary dictionaries of the goods card: the wait times of orders
-- offered on the card, the allergens and the unacceptable products whose
-- words the composition tagging marks; the right keys of the card and the
-- goods register.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Opis) VALUES
  ('CZAS_OCZEK_ZAM', 'Czas oczekiwania na zamówienie', 'Karta towarowa: czas oczekiwania'),
  ('TOWR_ALERGENY', 'Alergeny', 'Karta towarowa: słowa składu wyróżniane jako alergeny'),
  ('TOWR_PROD_NIE_AKCEPTOWALNY', 'Produkty nieakceptowalne', 'Karta towarowa: słowa składu wyróżniane na czerwono');
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System) VALUES
  ('CZAS_OCZEK_ZAM', '0', 'od ręki', 1),
  ('CZAS_OCZEK_ZAM', '1', '1 dzień', 1),
  ('CZAS_OCZEK_ZAM', '3', '2-3 dni', 1),
  ('CZAS_OCZEK_ZAM', '7', 'do tygodnia', 1),
  ('CZAS_OCZEK_ZAM', '14', 'do 2 tygodni', 1);

INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('Oper_masowe_na_kart_towar', 0, 'Operacje masowe na kartach towarowych', 'Niedostępne\r\nDostępne\r\nDostępne\r\nDostępne\r\nDostępne\r\nDostępne'),
  ('Karta_towarow_wysoki_poziom_poprawiania', 0, 'Karta towarowa: poprawianie symbolu i nazwy', 'Niedostępne\r\nDostępne\r\nDostępne\r\nDostępne\r\nDostępne\r\nDostępne');
