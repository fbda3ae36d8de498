-- The official receipts of e-declarations, printed by the statement-driven
-- presenter from the declarations' wizard and from a document's history.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('R_UPO.xml', 'R_UPO.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, Prezenter) VALUES
  ('UPO', 'Poświadczenia odbioru (UPO)', 'Urzędowe poświadczenia odbioru zaznaczonych deklaracji', 0, 'ALL', 'CALL'),
  ('UPO_Z_WERSJI_DOK', 'Poświadczenie odbioru (UPO)', 'Urzędowe poświadczenie odbioru wersji dokumentu', 0, 'ALL',
   'CALL');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('UPO', 1, 'R_UPO.xml', '', 'UPO', 'Poświadczenia odbioru', 1, 0, 1),
  ('UPO_Z_WERSJI_DOK', 1, 'R_UPO.xml', '', 'UPO', 'Poświadczenie odbioru', 1, 0, 1);
