-- The balances and turnovers statement printed from the balances windows:
-- their rows and sums over the program's own template, served by the
-- bookkeeping presenter.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_SaldaIObroty.xml', 'R_SaldaIObroty.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('R_SALDAIOBROTY', 'Salda i obroty', 'Salda i obroty kont', 0, 'ALL', 'Salda i obroty', 'FK');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('R_SALDAIOBROTY', 1, 'R_SaldaIObroty.xml', '', 'SO', 'Salda i obroty', 1, 0, 1);
