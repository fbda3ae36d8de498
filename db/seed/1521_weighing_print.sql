-- The weighing sheet of the weighing lists ("Specyfikacja ważenia",
-- the lists' first report): one section over the delivered template, for
-- every group member.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('ZELTO_WAZENIE.xml', 'ZELTO_WAZENIE.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject) VALUES
  ('ZELTO_WAZENIE', 'Specyfikacja ważenia', 'Ważenie pojazdu na wadze samochodowej', 0, 'ALL', 'Specyfikacja ważenia');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('ZELTO_WAZENIE', 1, 'ZELTO_WAZENIE.xml', '', 'WAZ', 'Specyfikacja ważenia', 1, 0, 1);
