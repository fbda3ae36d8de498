-- The closing date of a cost order: held to level 1 ("Tak") of its key;
-- a firm lowers a person's level to 0 to keep the date as it is.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('EdycjaDatyZamkZlecenia', 0, 'Zlecenia kosztowe - edycja daty zamknięcia', 'Nie\r\nTak', 1);
