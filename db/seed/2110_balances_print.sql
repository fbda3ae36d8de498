-- The balances and turnovers statement printed from the balances windows:
-- their rows and sums over the program's own template, served by the
-- bookkeeping presenter.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_SaldaIObroty.xml', 'R_SaldaIObroty.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('R_SALDAIOBROTY', 'Salda i obroty', 'Salda i obroty kont', 0, 'ALL', 'Salda i obroty', 'FK');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('R_SALDAIOBROTY', 1, 'R_SaldaIObroty.xml', '', 'SO', 'Salda i obroty', 1, 0, 1);

-- The extended entries report of the balances windows: each listed
-- account's figures and its entries in the window's period.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_ZapisyRozszerzone.xml', 'R_ZapisyRozszerzone.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('FK_DZ_ROZ_ZAP_KS', 'Raport rozszerzony zapisów', 'Raport rozszerzony zapisów (BO i obroty)', 0, 'ALL',
   'Raport rozszerzony zapisów', 'FK');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('FK_DZ_ROZ_ZAP_KS', 1, 'R_ZapisyRozszerzone.xml', '', 'ZR', 'Raport rozszerzony zapisów', 1, 0, 1);
