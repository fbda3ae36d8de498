-- The right to the price-list statement: granted unless a user's level
-- withholds it.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('ZS_CENNIK', 0, 'Zestawienie cennika towarów', 'Niedostępne\r\nDostępne\r\nDostępne\r\nDostępne\r\nDostępne\r\nDostępne', 1);
