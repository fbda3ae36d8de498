-- The right keys of the discounts editor: level 0 leaves it read-only;
-- the goods register offers the price components at level 4 of matrab.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('Edycja_Rabatow_Hierarchicznych', 0, 'Edycja rabatów hierarchicznych', 'Nieaktywna\r\nEdycja'),
  ('matrab|poziom', 0, 'Matryca rabatów', 'Nieaktywna\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie');
