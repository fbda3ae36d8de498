-- Voivodeships by their TERYT codes.
INSERT IGNORE INTO wojewodztwa (idn, nazwa) VALUES
  (0, '-'), (2, 'dolnośląskie'), (4, 'kujawsko-pomorskie'), (6, 'lubelskie'), (8, 'lubuskie'), (10, 'łódzkie'),
  (12, 'małopolskie'), (14, 'mazowieckie'), (16, 'opolskie'), (18, 'podkarpackie'), (20, 'podlaskie'),
  (22, 'pomorskie'), (24, 'śląskie'), (26, 'świętokrzyskie'), (28, 'warmińsko-mazurskie'), (30, 'wielkopolskie'),
  (32, 'zachodniopomorskie');

-- The default payment methods: cash and a transfer in 14 days.
INSERT IGNORE INTO platnosc (idn, nazwa, dni, rodzaj) VALUES (1, 'Gotówka', 0, 0), (2, 'Przelew', 14, 1);

-- Units of goods.
INSERT IGNORE INTO Jednostki (idn, Nazwa, Opis, precyzja) VALUES
  (1, 'szt.', 'sztuka', 0), (2, 'kg', 'kilogram', 3), (3, 'm', 'metr', 3), (4, 'l', 'litr', 3),
  (5, 'opak.', 'opakowanie', 0), (6, 'godz.', 'godzina', 2);

-- "No brand": the brand with the empty name.
INSERT INTO marki (nazwa, rodzaj) SELECT '', 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM marki WHERE nazwa = '');
