-- The scenario of the operations register's serial e-mail: the invoice's
-- original only, one PDF per document.
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject) VALUES
  ('STZTMGZM_FV_SERYJNA', 'Faktura VAT (wysyłka seryjna)', 'Faktura sprzedaży wysyłana e-mailem', 0, 'ALL',
   'Faktura VAT');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STZTMGZM_FV_SERYJNA', 1, 'STZTMGZM_FV.xml', 'Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1, 0, 0);
UPDATE rep_scenariusze SET rodzaj_wydruku = 1 WHERE rodzaj_wydruku = 0 AND GUID = 'STZTMGZM_FV_SERYJNA';
-- The driver's loading summary of the register's print menu ("Wydruk dla
-- kierowców"): the day's documents of one driver with their goods.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_ZestDlaKierowcow.xml', 'R_ZestDlaKierowcow.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID) VALUES
  ('OP_ZEST_DLA_KIEROWCOW', 'Zestawienie dla kierowcy', 'Zestawienie załadunku dokumentów dnia dla kierowcy', 0,
   'ALL');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('OP_ZEST_DLA_KIEROWCOW', 1, 'R_ZestDlaKierowcow.xml', '', 'KIER', 'Zestawienie', 1, 0, 0);
-- The bills of the register's print menu ("Rachunek"): printed on the
-- program's own templates (no sections), the bill's correction by its own.
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID) VALUES
  ('STZTMGZM_RACHUNEK_NIE_VAT', 'Rachunek', 'Rachunek', 0, 'ALL'),
  ('STZTMGZM_RACHUNEK_NIE_VAT_CORR', 'Korekta rachunku', 'Korekta rachunku', 0, 'ALL');
-- The farmer's invoice of the register's print menu ("Faktura RR (FRF)"):
-- the invoice and its correction on the program's own templates (no sections).
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID) VALUES
  ('STZTMGZM_RFV_RR', 'Faktura VAT RR', 'Faktura VAT RR dla rolnika ryczałtowego', 0, 'ALL'),
  ('STZTMGZM_RFV_KRR', 'Faktura VAT RR korygująca', 'Korekta faktury VAT RR', 0, 'ALL');
