-- The cost orders' counterparty moves to the target when two counterparties
-- are merged; their contract key is named like a counterparty key but is
-- none, so the merge passes it by.
INSERT IGNORE INTO kontrah_merge_columns (tabela, kolumna, rodzaj, unikalny, uwagi) VALUES
  ('zlec', 'kontrguid', 'GUID', 0, 'zlecenia kosztowe'),
  ('zlec', 'KontraktGUID', 'NIE', 0, 'umowa zlecenia kosztowego, nie kontrahent');
