-- The right key of the discount-class table (the matrix of discount classes).
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('Edycja_Tabeli_Rabatow', 0, 'Edycja tabeli rabatów (klasy rabatowe)', 'Nieaktywna\r\nEdycja');
