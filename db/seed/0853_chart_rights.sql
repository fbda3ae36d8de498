-- The right key of changes of the chart of accounts: level 2 adds an
-- account, 4 changes one, 5 deletes one; nobody holds it by default.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('FK_PLAN_KONT_FK', 0, 'Plan kont FK', 'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie');
