-- The revenue and expense book's prints of the operations register: the
-- month's book (the KR form) and the yearly statement with its income tax,
-- each on the program's own template.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_KPIR.xml', 'R_KPIR.xml', 'PRN'),
  ('R_KPIR_Roczne.xml', 'R_KPIR_Roczne.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID) VALUES
  ('STZTMGZM_KPIR_KR', 'Księga przychodów i rozchodów', 'Podatkowa księga przychodów i rozchodów za miesiąc', 0,
   'ALL'),
  ('STZTMGZM_KPIR_ROCZNE', 'Roczne zestawienie księgi', 'Roczne zestawienie księgi przychodów i rozchodów z podatkiem',
   0, 'ALL');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STZTMGZM_KPIR_KR', 1, 'R_KPIR.xml', 'IgnoreEmptyPo=1', 'KPIR', 'Księga', 1, 0, 0),
  ('STZTMGZM_KPIR_ROCZNE', 1, 'R_KPIR_Roczne.xml', 'IgnoreEmptyPo=1', 'KPIR', 'Zestawienie roczne', 1, 0, 0);
