-- The form versions the declarations are made on. owner_doc_id is the
-- number a declaration's e_Doc_Def_ID names; DateFrom the first period of
-- the version. The JPK_V7 rows carry the system code and schema version
-- their files state.
INSERT IGNORE INTO e_doc_def (ID, owner_doc_id, doc_id, doc_type, DateFrom, form_ver, kod_systemowy, wersja_schemy, wariant) VALUES
  (1, 1, 'VAT-7(19)', 'VAT-7', '2019-11-01', 19, 'VAT-7 (19)', '1-0E', 19),
  (2, 2, 'VAT-7K(13)', 'VAT-7K', '2019-11-01', 13, 'VAT-7K (13)', '1-0E', 13),
  (3, 3, 'JPK_V7M(1)', 'JPKV7M', '2020-10-01', 1, 'JPK_V7M (1)', '1-2E', 1),
  (4, 4, 'JPK_V7K(1)', 'JPKV7K', '2020-10-01', 1, 'JPK_V7K (1)', '1-2E', 1),
  (5, 5, 'JPK_V7M(2)', 'JPKV7M', '2022-01-01', 2, 'JPK_V7M (2)', '1-0E', 2),
  (6, 6, 'JPK_V7K(2)', 'JPKV7K', '2022-01-01', 2, 'JPK_V7K (2)', '1-0E', 2),
  (7, 7, 'JPK_V7M(3)', 'JPKV7M', '2026-02-01', 3, 'JPK_V7M (3)', '1-0E', 3),
  (8, 8, 'JPK_V7K(3)', 'JPKV7K', '2026-02-01', 3, 'JPK_V7K (3)', '1-0E', 3),
  (9, 9, 'VAT-UE(5)', 'VAT-UE', '2020-07-01', 5, 'VAT-UE (5)', '1-0E', 5),
  (10, 10, 'VAT-UEK(5)', 'VAT-UEK', '2020-07-01', 5, 'VAT-UEK (5)', '1-0E', 5),
  (11, 11, 'VAT-27(2)', 'VAT-27', '2017-01-01', 2, 'VAT-27 (2)', '1-0E', 2),
  (12, 12, 'CIT-8(28)', 'CIT-8', '2019-01-01', 28, 'CIT-8 (28)', '1-0E', 28),
  (13, 13, 'CIT-8/O(17)', 'CIT-8/O', '2019-01-01', 17, 'CIT-8/O (17)', '1-0E', 17),
  (14, 14, 'CIT-ST(9)', 'CIT-ST', '2019-01-01', 9, 'CIT-ST (9)', '1-0E', 9);

-- The statuses of an e-document as the declaration windows show them.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Opis) VALUES
  ('eDeklaracjeStatus', 'Statusy e-Deklaracji', 'Statusy dokumentów elektronicznych deklaracji');
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System, lp) VALUES
  ('eDeklaracjeStatus', 'CREATE', 'Wygenerowany', 1, '1'),
  ('eDeklaracjeStatus', 'SENT', 'Wysłany', 1, '2'),
  ('eDeklaracjeStatus', 'CONFIRM', 'Potwierdzony', 1, '3'),
  ('eDeklaracjeStatus', 'PDF', 'Potwierdzony (PDF)', 1, '4'),
  ('eDeklaracjeStatus', 'UPO', 'Potwierdzony z pobranym UPO', 1, '5');
