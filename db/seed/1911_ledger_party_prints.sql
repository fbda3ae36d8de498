-- The bookkeeping and counterparty register printouts.
-- The accounting voucher (PK) of the entries register, printed for one
-- document or for the documents of the checked entries, one section over
-- the program's own template, served by the bookkeeping presenter.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_PK.xml', 'R_PK.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('R_PK', 'Polecenie księgowania', 'Polecenie księgowania (PK)', 0, 'ALL', 'Polecenie księgowania', 'FK');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('R_PK', 1, 'R_PK.xml', '', 'PK', 'Polecenie księgowania', 1, 0, 1);

-- The contacts list of the counterparty register's checked rows, served by
-- the counterparty presenter.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_KontrahKontakty.xml', 'R_KontrahKontakty.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('PRN_KONTRAHKONTAKT', 'Kontakty kontrahenta', 'Kontakty zaznaczonych kontrahentów', 0, 'ALL',
   'Kontakty kontrahenta', 'KONTRAH');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('PRN_KONTRAHKONTAKT', 1, 'R_KontrahKontakty.xml', '', 'KONT', 'Kontakty kontrahenta', 1, 0, 1);
