-- The rights keys of the orders register: changing an order's status from
-- the register (the change right of the order's kind applies as well) and
-- changing the status of the checked orders at once.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('Zmiana_statusu_zamowien', 0, 'Zmiana statusu zamówień w rejestrze zamówień', 'Brak\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona', 1),
  ('ZM_ZmienStatusZaznDok', 0, 'Zmiana statusu zaznaczonych zamówień', 'Brak\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona', 0);
