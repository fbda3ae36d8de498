-- The settlements' printouts: the seven degrees of the call to pay, the
-- interest and debit notes of the settlements list and the cash voucher,
-- each one section over the program's own template, for every group
-- member, served by the settlements' presenter.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_WezwanieDoZaplaty.xml', 'R_WezwanieDoZaplaty.xml', 'PRN'),
  ('R_NotaOdsetkowa.xml', 'R_NotaOdsetkowa.xml', 'PRN'),
  ('R_NotaOdsetkowaGrp.xml', 'R_NotaOdsetkowaGrp.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('STPRN_ROZRACH_WEZW_DO_ZAPLATY', 'Wezwanie do zapłaty', 'Wezwanie do zapłaty', 0, 'ALL', 'Wezwanie do zapłaty', 'ROZRACH'),
  ('STPRN_ROZRACH_OST_WEZW_DO_ZAPLATY', 'Ostateczne wezwanie do zapłaty', 'Ostateczne wezwanie do zapłaty', 0, 'ALL', 'Ostateczne wezwanie do zapłaty', 'ROZRACH'),
  ('STPRN_ROZRACH_SAD_WEZW_DO_ZAPLATY', 'Sądowe wezwanie do zapłaty', 'Sądowe wezwanie do zapłaty', 0, 'ALL', 'Sądowe wezwanie do zapłaty', 'ROZRACH'),
  ('STPRN_ROZRACH_WEZW_DO_ZAPLATY_WLASNE', 'Wezwanie do zapłaty (własne)', 'Wezwanie do zapłaty (własne)', 0, 'ALL', 'Wezwanie do zapłaty (własne)', 'ROZRACH'),
  ('STPRN_ROZRACH_NIEPRZET_WEZW_DO_ZAP', 'Nieprzeterminowane wezwanie do zapłaty', 'Nieprzeterminowane wezwanie do zapłaty', 0, 'ALL', 'Nieprzeterminowane wezwanie do zapłaty', 'ROZRACH'),
  ('STPRN_ROZRACH_OST_PRZEDSAD_WEZW', 'Ostateczne przedsądowe wezwanie do zapłaty', 'Ostateczne przedsądowe wezwanie do zapłaty', 0, 'ALL', 'Ostateczne przedsądowe wezwanie do zapłaty', 'ROZRACH'),
  ('STPRN_ROZRACH_SKIEROW_POZWU', 'Zawiadomienie o skierowaniu pozwu do sądu', 'Zawiadomienie o skierowaniu pozwu do sądu', 0, 'ALL', 'Zawiadomienie o skierowaniu pozwu do sądu', 'ROZRACH'),
  ('STPRN_ROZRACH_NOTA_ODSETKOWA2', 'Nota odsetkowa', 'Nota odsetkowa', 0, 'ALL', 'Nota odsetkowa', 'ROZRACH'),
  ('STPRN_ROZRACH_NOTA_ODSETKOWAGRP', 'Zestawienie not odsetkowych (płatnicy)', 'Zestawienie not odsetkowych (płatnicy)', 0, 'ALL', 'Zestawienie not odsetkowych (płatnicy)', 'ROZRACH'),
  ('CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA', 'Nota obciążeniowa', 'Nota obciążeniowa', 0, 'ALL', 'Nota obciążeniowa', 'ROZRACH'),
  ('CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA_GRP', 'Zestawienie not obciążeniowych (płatnicy)', 'Zestawienie not obciążeniowych (płatnicy)', 0, 'ALL', 'Zestawienie not obciążeniowych (płatnicy)', 'ROZRACH');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STPRN_ROZRACH_WEZW_DO_ZAPLATY', 1, 'R_WezwanieDoZaplaty.xml', '', 'WEZ', 'Wezwanie do zapłaty', 1, 0, 1),
  ('STPRN_ROZRACH_OST_WEZW_DO_ZAPLATY', 1, 'R_WezwanieDoZaplaty.xml', '', 'WEZ', 'Ostateczne wezwanie do zapłaty', 1, 0, 1),
  ('STPRN_ROZRACH_SAD_WEZW_DO_ZAPLATY', 1, 'R_WezwanieDoZaplaty.xml', '', 'WEZ', 'Sądowe wezwanie do zapłaty', 1, 0, 1),
  ('STPRN_ROZRACH_WEZW_DO_ZAPLATY_WLASNE', 1, 'R_WezwanieDoZaplaty.xml', 'V_RodzajWez=W E Z W A N I E  D O  Z A P Ł A T Y', 'WEZ', 'Wezwanie do zapłaty (własne)', 1, 0, 1),
  ('STPRN_ROZRACH_NIEPRZET_WEZW_DO_ZAP', 1, 'R_WezwanieDoZaplaty.xml', '', 'WEZ', 'Nieprzeterminowane wezwanie do zapłaty', 1, 0, 1),
  ('STPRN_ROZRACH_OST_PRZEDSAD_WEZW', 1, 'R_WezwanieDoZaplaty.xml', 'V_RodzajWez=O S T A T E C Z N E  P R Z E D S Ą D O W E  W E Z W A N I E  D O  Z A P Ł A T Y', 'WEZ', 'Ostateczne przedsądowe wezwanie do zapłaty', 1, 0, 1),
  ('STPRN_ROZRACH_SKIEROW_POZWU', 1, 'R_WezwanieDoZaplaty.xml', 'V_RodzajWez=Z A W I A D O M I E N I E  O  S K I E R O W A N I U  S P R A W Y  D O  S Ą D U', 'WEZ', 'Zawiadomienie o skierowaniu pozwu do sądu', 1, 0, 1),
  ('STPRN_ROZRACH_NOTA_ODSETKOWA2', 1, 'R_NotaOdsetkowa.xml', '', 'NOTA', 'Nota odsetkowa', 1, 0, 1),
  ('STPRN_ROZRACH_NOTA_ODSETKOWAGRP', 1, 'R_NotaOdsetkowaGrp.xml', '', 'NOTA', 'Zestawienie not odsetkowych (płatnicy)', 1, 0, 1),
  ('CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA', 1, 'R_NotaOdsetkowa.xml', '', 'NOTA', 'Nota obciążeniowa', 1, 0, 1),
  ('CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA_GRP', 1, 'R_NotaOdsetkowaGrp.xml', '', 'NOTA', 'Zestawienie not obciążeniowych (płatnicy)', 1, 0, 1);

-- The cash voucher (KP, KW) of the cash and bank registers.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('R_KPKW.xml', 'R_KPKW.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('R_KPKW', 'Dowód kasowy KP/KW', 'Dowód kasowy KP/KW', 0, 'ALL', 'Dowód kasowy', 'ROZRACH');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('R_KPKW', 1, 'R_KPKW.xml', '', 'KPKW', 'Dowód kasowy', 1, 0, 1);

-- The compensation of the entries register: settled only, and as it stands.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('R_Kompensata.xml', 'R_Kompensata.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('STPRN_ROZRACH_KOMPENSATA', 'Kompensata', 'Kompensata rozliczonych zapisów', 0, 'ALL', 'Kompensata', 'ROZRACH'),
  ('STPRN_ROZRACH_KOMPENSATA2', 'Kompensata (bez sprawdzenia rozliczenia)', 'Kompensata', 0, 'ALL', 'Kompensata',
   'ROZRACH');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STPRN_ROZRACH_KOMPENSATA', 1, 'R_Kompensata.xml', '', 'KOMP', 'Kompensata', 1, 0, 1),
  ('STPRN_ROZRACH_KOMPENSATA2', 1, 'R_Kompensata.xml', '', 'KOMP', 'Kompensata', 1, 0, 1);

-- The balance confirmations of the settlements list's checked payers.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('R_PotwSald.xml', 'R_PotwSald.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('STPRN_POTW_SALD', 'Potwierdzenie salda', 'Potwierdzenie salda płatnika', 0, 'ALL', 'Potwierdzenie salda',
   'ROZRACH');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STPRN_POTW_SALD', 1, 'R_PotwSald.xml', '', 'POTW', 'Potwierdzenie salda', 1, 0, 1);

-- The overdue list of the settlements list's rows.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('R_Zalegajacy.xml', 'R_Zalegajacy.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('STPRN_ROZRACH_ZALEGLOSCI', 'Lista zaległości', 'Lista zaległości płatników', 0, 'ALL', 'Lista zaległości',
   'ROZRACH');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STPRN_ROZRACH_ZALEGLOSCI', 1, 'R_Zalegajacy.xml', '', 'ZAL', 'Lista zaległości', 1, 0, 1);
