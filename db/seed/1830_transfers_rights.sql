-- Transfers to the bank: exporting them (and marking the documents as
-- sent) and the hand change of a document's transfer status are rights of
-- their own, refused unless granted.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('Zelto_Przelewy', 0, 'Przelewy do banku', 'Nieaktywna\r\nEksport przelewów do banku'),
  ('Rozrach_zmiana_przelewu_zazn', 0, 'Zmiana statusu przelewu', 'Nieaktywna\r\nZmiana statusu przelewu dokumentów');
