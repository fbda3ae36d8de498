-- Names of the log's places and actions that the log browser shows.
INSERT INTO log_czynnosci (idn, nazwa, symbol) VALUES
  (-2, 'Wyrejestrowanie', 'LOGOFF'),
  (-1, 'Rejestracja', 'LOGON'),
  (2, 'Kreuję', 'NEW'),
  (3, 'Edytuję', 'EDIT'),
  (4, 'Usuwam', 'DELETE'),
  (5, 'Zapis zmian', 'APPLY'),
  (130, 'Tryb administratora', 'ADMIN')
  ON DUPLICATE KEY UPDATE nazwa = VALUES(nazwa), symbol = VALUES(symbol);
INSERT INTO log_miejsca (idn, nazwa, symbol, tabela) VALUES
  (0, 'Aplikacja', 'APP', ''),
  (303, 'Kontakty', 'KONTAKTY', 'kontakty'),
  (1000, 'Kontrahenci', 'KONTRAH', 'kontrah'),
  (1100, 'Towary', 'TOWARY', 'towary'),
  (2000, 'Kartoteka operacji', 'OPNG', 'opng'),
  (5017, 'Urzędy skarbowe', 'US', 'US'),
  (5055, 'Osoby', 'OSOBY', 'osoby'),
  (60001, 'Dziennik zdarzeń', 'LOG', 'log')
  ON DUPLICATE KEY UPDATE nazwa = VALUES(nazwa), symbol = VALUES(symbol), tabela = VALUES(tabela);
