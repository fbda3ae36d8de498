-- The goods register's prints through the goods presenter: the
-- stocktaking sheet of the cards in the view, the goods labels of one
-- card or of the cards in the view, and those of a document's positions
-- (from the goods turnover statement), each on the program's own template.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_TW_ArkuszSpisowy.xml', 'R_TW_ArkuszSpisowy.xml', 'PRN'),
  ('R_TW_Nalepki.xml', 'R_TW_Nalepki.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, Prezenter) VALUES
  ('STPRN_TW_ARKUSZ_SPISOWY', 'Arkusz spisowy (ogólny)', 'Arkusz spisowy towarów z kartoteki ze stanem ewidencyjnym',
   0, 'ALL', 'TOWR'),
  ('TOWR_NALEPKI_TW', 'Nalepki towarowe', 'Nalepki towarowe z ceną sprzedaży z kartoteki towarów', 0, 'ALL', 'TOWR'),
  ('TOWR_NALEPKI', 'Nalepki towarowe dokumentu', 'Nalepki towarowe pozycji dokumentu z ceną sprzedaży', 0, 'ALL',
   'TOWR');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STPRN_TW_ARKUSZ_SPISOWY', 1, 'R_TW_ArkuszSpisowy.xml', '', 'ARK', 'Arkusz spisowy', 1, 0, 1),
  ('TOWR_NALEPKI_TW', 1, 'R_TW_Nalepki.xml', '', 'NAL', 'Nalepki towarowe', 1, 0, 1),
  ('TOWR_NALEPKI', 1, 'R_TW_Nalepki.xml', '', 'NAL', 'Nalepki towarowe dokumentu', 1, 0, 1);
