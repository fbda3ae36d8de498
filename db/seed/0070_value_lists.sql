-- The folders of the primary dictionaries (categories of kind "SLOWPRW"):
-- the general folder and the category columns' folder with one folder per
-- record type that has value lists.
INSERT IGNORE INTO kategorie_def (GUID, ParentGUID, Symbol, Nazwa, Path, Rodzaj_Kat) VALUES
  ('SLOWPRW 0', 'ALL', 'Słowniki', 'Słowniki ogólne', 'Słowniki', 'SLOWPRW'),
  ('SLOWPRW 1', 'ALL', 'Kategorie kolumnowe', 'Kategorie kolumnowe', 'Kategorie kolumnowe', 'SLOWPRW'),
  ('KategorieKolumnowe0', 'SLOWPRW 1', 'Kontrahenci', 'Kontrahenci i dokumenty',
   'Kategorie kolumnowe|Kontrahenci', 'SLOWPRW'),
  ('KategorieKolumnowe1', 'SLOWPRW 1', 'Towary', 'Towary', 'Kategorie kolumnowe|Towary', 'SLOWPRW'),
  ('KategorieKolumnowe4', 'SLOWPRW 1', 'Księgowość', 'Plan kont, dekrety i środki trwałe',
   'Kategorie kolumnowe|Księgowość', 'SLOWPRW'),
  ('KategorieKolumnowe5', 'SLOWPRW 1', 'Rodzaj 5', 'Rodzaj 5', 'Kategorie kolumnowe|Rodzaj 5', 'SLOWPRW'),
  ('KategorieKolumnowe6', 'SLOWPRW 1', 'Dekrety', 'Dekrety (kolumny 6-10)', 'Kategorie kolumnowe|Dekrety', 'SLOWPRW'),
  ('KategorieKolumnowe7', 'SLOWPRW 1', 'Trasy', 'Planowanie tras', 'Kategorie kolumnowe|Trasy', 'SLOWPRW'),
  ('KategorieKolumnowe8', 'SLOWPRW 1', 'Rodzaj 8', 'Rodzaj 8', 'Kategorie kolumnowe|Rodzaj 8', 'SLOWPRW');

-- The names of the category columns: five per record type with value
-- lists, filed in the type's folder. Users rename them; the program never
-- makes or removes them.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Kategorie, IsCatCol, Typ, ColNr, uniqueValue, Opis)
SELECT CONCAT('KATCOL_', t.typ, '_', c.nr), CONCAT('Kategoria ', c.nr + 1), CONCAT('KategorieKolumnowe', t.typ),
       1, t.typ, c.nr, 0, ''
  FROM (SELECT 0 AS typ UNION ALL SELECT 1 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
        UNION ALL SELECT 7 UNION ALL SELECT 8) t
  CROSS JOIN (SELECT 0 AS nr UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) c;

-- A list of every category column names the record type each belongs to
-- (its names alone repeat: "Kategoria 1" of counterparties, of goods, ...).
UPDATE slowniki_pierwotne_def d JOIN kategorie_def k ON k.GUID = d.Kategorie
   SET d.Opis = CONCAT('Kategoria kolumnowa: ', k.Symbol)
 WHERE d.IsCatCol = 1 AND d.Opis = '';

-- The roots of the counterparty categories (400) and branches (600).
INSERT IGNORE INTO TreeDict (GUID, Id, Symbol, subsymbol, parentGUID, sort, Status, Opis) VALUES
  ('TREEDICT_400_ROOT', 400, 'Wszystkie', 'Wszystkie', '', '', 0, 'Kategorie kontrahentów'),
  ('TREEDICT_600_ROOT', 600, '*', '*', '', '', 0, 'Branże kontrahentów');

-- The right keys of the primary dictionaries and category columns.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('Definicja_SlowPierw_modyfi', 0, 'Słowniki pierwotne - definicje', 'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie'),
  ('KatCol_Edycja', 0, 'Kategorie kolumnowe - wartości', 'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie'),
  ('Definicja_KatCol_modyfi', 0, 'Kategorie kolumnowe - nazwy', 'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie'),
  ('KatColTylkoOgladanie', 0, 'Kategorie kolumnowe - tylko oglądanie', 'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie');
