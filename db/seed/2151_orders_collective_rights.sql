-- The rights keys of the orders register's collective dialogs: realising
-- the ticked lines of several orders in one document, and editing the
-- descriptive columns of many lines at once. Nobody but administrators
-- until the rights give it.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('ZM_REALIZUJ_ZM_ZBIORCZO', 0, 'Realizacja zbiorcza zamówień', 'Brak\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona', 0),
  ('ZM_EDYCJA_ZM_ZBIORCZO', 0, 'Edycja zbiorcza pozycji zamówień', 'Brak\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona', 0);
