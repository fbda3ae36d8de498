-- The scenario of the operations register's serial e-mail: the invoice's
-- original only, one PDF per document.
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject) VALUES
  ('STZTMGZM_FV_SERYJNA', 'Faktura VAT (wysyłka seryjna)', 'Faktura sprzedaży wysyłana e-mailem', 0, 'ALL',
   'Faktura VAT');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STZTMGZM_FV_SERYJNA', 1, 'STZTMGZM_FV.xml', 'Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1, 0, 0);
UPDATE rep_scenariusze SET rodzaj_wydruku = 1 WHERE rodzaj_wydruku = 0 AND GUID = 'STZTMGZM_FV_SERYJNA';
