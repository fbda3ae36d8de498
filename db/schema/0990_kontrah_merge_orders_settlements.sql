-- The counterparty keys of the orders, their edit copies, the objects'
-- CRM links and the settlement pairs, moved to the target when two
-- counterparties are merged.
INSERT IGNORE INTO kontrah_merge_columns (tabela, kolumna, rodzaj, unikalny, uwagi) VALUES
  ('crm_obj_links', 'klucz', 'GUID', 0, 'powiązania CRM'),
  ('rozrach', 'platnikGUID', 'GUID', 0, 'rozliczenia'),
  ('zmng', 'AkwizytorGUID', 'GUID', 0, ''),
  ('zmng', 'platnikGUID', 'GUID', 0, ''),
  ('zmng', 'idn_kontrah', 'IDN', 0, ''),
  ('zmpo', 'kontrGUID', 'GUID', 0, ''),
  ('zmpo', 'idn_kontrah', 'IDN', 0, ''),
  ('zmng_e', 'kontrGUID', 'EDYCJA', 0, 'kopia edycyjna zamówienia'),
  ('zmng_e', 'AkwizytorGUID', 'EDYCJA', 0, 'kopia edycyjna zamówienia'),
  ('zmng_e', 'platnikGUID', 'EDYCJA', 0, 'kopia edycyjna zamówienia'),
  ('zmng_e', 'idn_kontrah', 'EDYCJA', 0, 'kopia edycyjna zamówienia'),
  ('zmpo_e', 'kontrGUID', 'EDYCJA', 0, 'kopia edycyjna zamówienia'),
  ('zmpo_e', 'idn_kontrah', 'EDYCJA', 0, 'kopia edycyjna zamówienia');
