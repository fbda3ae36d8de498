-- The right of the batch realisation of standing orders from the orders
-- register, which the server judges again for every order. Nobody but
-- administrators until the rights give it.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('ZM_REALIZUJ_ZM_PERMANENTNE', 0, 'Realizacja zamówień permanentnych', 'Brak\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona', 0);
