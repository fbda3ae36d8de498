-- The right keys of the notifications wizard.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('Definicje_alertow_opng', 0, 'Powiadomienia mailowe - dokumenty', 'Nieaktywna\r\nPrzypisywanie do dokumentu\r\nPrzypisywanie do rodzaju dokumentu\r\nPrzypisywanie do rodzaju dokumentu\r\nPrzypisywanie do rodzaju dokumentu\r\nPrzypisywanie do rodzaju dokumentu'),
  ('Definicje_alertow_zmng', 0, 'Powiadomienia mailowe - zamówienia', 'Nieaktywna\r\nPrzypisywanie do zamówienia\r\nPrzypisywanie do rodzaju zamówienia\r\nPrzypisywanie do rodzaju zamówienia\r\nPrzypisywanie do rodzaju zamówienia\r\nPrzypisywanie do rodzaju zamówienia');

-- The notifications the program sends.
INSERT IGNORE INTO mail_alerty_def (GUID, tabela, Msg_Title, Msg_Mode, Msg_SubMode) VALUES
  ('{4D1A0001-6A11-4C0E-9B51-000000000001}', 'opng', 'Wystawienie dokumentu', 'DOC', 'INSERT'),
  ('{4D1A0001-6A11-4C0E-9B51-000000000002}', 'opng', 'Zmiana dokumentu', 'DOC', 'UPDATE'),
  ('{4D1A0001-6A11-4C0E-9B51-000000000003}', 'opng', 'Zmiana statusu dokumentu', 'DOC', 'STATUS'),
  ('{4D1A0001-6A11-4C0E-9B51-000000000004}', 'opng', 'Przekroczenie terminu płatności', 'DOC', 'PAYMENT'),
  ('{4D1A0001-6A11-4C0E-9B51-000000000011}', 'zmng', 'Przyjęcie zamówienia', 'ORDER', 'INSERT'),
  ('{4D1A0001-6A11-4C0E-9B51-000000000012}', 'zmng', 'Zmiana statusu zamówienia', 'ORDER', 'STATUS'),
  ('{4D1A0001-6A11-4C0E-9B51-000000000013}', 'zmng', 'Realizacja zamówienia', 'ORDER', 'DONE');

-- The document kinds notifications may be given for as a whole.
INSERT IGNORE INTO mail_alerty_rodzaje (GUID, tabela, rodzaj, typ, nazwa, opis) VALUES
  ('{4D1A0002-6A11-4C0E-9B51-000000000001}', 'opng', 'ST', 1, 'FV', 'Faktura VAT sprzedaży'),
  ('{4D1A0002-6A11-4C0E-9B51-000000000002}', 'opng', 'ST', 2, 'PA', 'Paragon'),
  ('{4D1A0002-6A11-4C0E-9B51-000000000003}', 'opng', 'ZT', 1, 'FZ', 'Faktura VAT zakupu'),
  ('{4D1A0002-6A11-4C0E-9B51-000000000004}', 'opng', 'MG', 1, 'WZ', 'Wydanie zewnętrzne'),
  ('{4D1A0002-6A11-4C0E-9B51-000000000005}', 'opng', 'MG', 2, 'PZ', 'Przyjęcie zewnętrzne'),
  ('{4D1A0002-6A11-4C0E-9B51-000000000011}', 'zmng', 'ZP', 1, 'ZO', 'Zamówienie od odbiorcy'),
  ('{4D1A0002-6A11-4C0E-9B51-000000000012}', 'zmng', 'ZP', 2, 'ZD', 'Zamówienie do dostawcy');
