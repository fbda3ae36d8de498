-- The demo firm's measurements for work clothing: the features read as the
-- persons' columns are the required ones of class 8, with a shoe size.
INSERT IGNORE INTO osoby_klasy_cech (idn, nazwa_klasy, ma_date1, ma_date2, tekst_data1, tekst_data2) VALUES
  (8, 'Wymiary antropometryczne', 0, 0, '', '');
UPDATE osoby_cechy SET klasa_cech = 8, wymagane = 1, priorytet = idn - 412 WHERE idn IN (413, 414, 415, 416);
INSERT IGNORE INTO osoby_cechy (idn, klasa_cech, opis, wymagane, priorytet) VALUES
  (417, 8, 'Rozmiar obuwia', 1, 5);
