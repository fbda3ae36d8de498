-- Sample primary dictionaries, category-column values and branches of the
-- demo firm.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Kategorie, Opis) VALUES
  ('FormaPrawna', 'Forma prawna', 'SLOWPRW 0', 'Formy prawne działalności'),
  ('K_ZrodloPozyskania', 'Źródło pozyskania kontrahenta', 'SLOWPRW 0', ''),
  ('ZM_TRANSZE', 'Transze zamówień', 'SLOWPRW 0', '');
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System, lp) VALUES
  ('FormaPrawna', '0', 'Osoba fizyczna', 1, '1'),
  ('FormaPrawna', '1', 'Spółka cywilna', 0, '2'),
  ('FormaPrawna', '2', 'Spółka z o.o.', 0, '3'),
  ('FormaPrawna', '3', 'Spółka akcyjna', 0, '4'),
  ('K_ZrodloPozyskania', '1', 'Polecenie', 0, '1'),
  ('K_ZrodloPozyskania', '2', 'Strona internetowa', 0, '2'),
  ('K_ZrodloPozyskania', '3', 'Targi', 0, '3'),
  ('ZM_TRANSZE', '1', 'Pierwsza transza', 0, '1'),
  ('ZM_TRANSZE', '2', 'Druga transza', 0, '2');
UPDATE slowniki_pierwotne_def SET Nazwa = 'Region' WHERE GUID = 'KATCOL_0_0' AND Nazwa = 'Kategoria 1';
UPDATE slowniki_pierwotne_def SET Nazwa = 'Grupa odbiorców' WHERE GUID = 'KATCOL_0_1' AND Nazwa = 'Kategoria 2';
UPDATE slowniki_pierwotne_def SET Nazwa = 'Grupa towarowa', uniqueValue = 1 WHERE GUID = 'KATCOL_1_0'
  AND Nazwa = 'Kategoria 1';
INSERT IGNORE INTO katcols (typ, colnr, klucz, valuex, descr) VALUES
  (0, 1, 1, 'Północ', 'Pomorze i Warmia'), (0, 1, 2, 'Południe', 'Małopolska i Śląsk'),
  (0, 1, 3, 'Wschód', ''), (0, 1, 4, 'Zachód', ''),
  (0, 2, 1, 'Hurt', ''), (0, 2, 2, 'Detal', ''),
  (1, 1, 1, 'Chemia', ''), (1, 1, 2, 'Spożywcze', ''), (1, 1, 3, 'Przemysłowe', '');
INSERT IGNORE INTO TreeDict (GUID, Id, Symbol, subsymbol, parentGUID, sort, Status, Opis) VALUES
  ('TREEDICT_600_HANDEL', 600, '*|Handel', 'Handel', 'TREEDICT_600_ROOT', '1', 0, 'Handel hurtowy i detaliczny'),
  ('TREEDICT_600_USLUGI', 600, '*|Usługi', 'Usługi', 'TREEDICT_600_ROOT', '2', 0, 'Usługi'),
  ('TREEDICT_600_PROD', 600, '*|Produkcja', 'Produkcja', 'TREEDICT_600_ROOT', '3', 0, 'Produkcja'),
  ('TREEDICT_400_HURT', 400, 'Wszystkie|Hurtownie', '', '', '', 0, ''),
  ('TREEDICT_400_SKLEPY', 400, 'Wszystkie|Sklepy', '', '', '', 0, '');
