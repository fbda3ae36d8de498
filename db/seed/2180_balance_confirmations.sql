-- The balance confirmation in a foreign language (English or German by the
-- request's language), on the confirmations' template.
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('STPRN_POTW_SALD_WAL', 'Potwierdzenie salda (obcojęzyczne)', 'Potwierdzenie salda płatnika w języku obcym', 0,
   'ALL', 'Balance confirmation', 'ROZRACH');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STPRN_POTW_SALD_WAL', 1, 'R_PotwSald.xml', '', 'POTW', 'Potwierdzenie salda', 1, 0, 1);
