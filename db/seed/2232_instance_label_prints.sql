-- The barcode labels of goods instances: the labels still due (the goods
-- register) and the labels of one goods card's instances, on the program's
-- own template.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_EtykietyEgzemplarzy.xml', 'R_EtykietyEgzemplarzy.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID) VALUES
  ('TW_ETYKIETYTOWAROWE', 'Etykiety egzemplarzy (nowe kody)', 'Etykiety egzemplarzy towarów z nowymi kodami', 0,
   'ALL'),
  ('TW_ETYKIETYTOWAROWE_ST', 'Etykiety egzemplarzy towaru', 'Etykiety egzemplarzy wybranego towaru', 0, 'ALL');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('TW_ETYKIETYTOWAROWE', 1, 'R_EtykietyEgzemplarzy.xml', '', 'ETYKIETY', 'Etykiety', 1, 0, 0),
  ('TW_ETYKIETYTOWAROWE_ST', 1, 'R_EtykietyEgzemplarzy.xml', '', 'ETYKIETY', 'Etykiety', 1, 0, 0);
