-- The cash report of the cash register (its documents, the opening balance,
-- the turnover and the closing state) on the program's template, for a
-- desk in the home currency and for one in another currency.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('R_RaportKasowy.xml', 'R_RaportKasowy.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('STPRN_ROZRACH_RAPKASOWY_STANDARD', 'Raport kasowy', 'Raport kasowy', 0, 'ALL', 'Raport kasowy', 'ROZRACH'),
  ('STPRN_ROZRACH_RAPKASOWY', 'Raport kasowy (waluta)', 'Raport kasowy kasy walutowej', 0, 'ALL', 'Raport kasowy',
   'ROZRACH');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STPRN_ROZRACH_RAPKASOWY_STANDARD', 1, 'R_RaportKasowy.xml', '', 'RK', 'Raport kasowy', 1, 0, 1),
  ('STPRN_ROZRACH_RAPKASOWY', 1, 'R_RaportKasowy.xml', '', 'RK', 'Raport kasowy', 1, 0, 1);
