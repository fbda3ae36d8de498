-- The kinds of goods cards (usluga) and the web statuses, as primary
-- dictionaries; ParamExtra "TiU" marks the kinds offered on goods and
-- service cards, "RES" the resource kinds. Names users changed stay.
INSERT IGNORE INTO slowniki_pierwotne_def (GUID, Nazwa, Opis) VALUES
  ('TYP_KART_TOW', 'Rodzaje kart towarowych', 'Rodzaj karty towarowej (kolumna usluga)'),
  ('STATUS_WWW', 'Status WWW towaru', 'Widoczność towaru w sklepie internetowym');
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System, ParamExtra, lp) VALUES
  ('TYP_KART_TOW', '0', 'Towar', 1, 'TiU', '1'),
  ('TYP_KART_TOW', '1', 'Usługa', 1, 'TiU', '2'),
  ('TYP_KART_TOW', '2', 'Kaucja', 1, 'TiU', '3'),
  ('TYP_KART_TOW', '3', 'Bonus', 1, 'TiU', '4'),
  ('TYP_KART_TOW', '4', 'Opakowanie', 1, 'TiU', '5'),
  ('TYP_KART_TOW', '5', 'Środek trwały', 1, '', '6'),
  ('TYP_KART_TOW', '6', 'Robocizna', 1, 'RES', '7'),
  ('TYP_KART_TOW', '7', 'Robocizna zewnętrzna', 1, 'RES', '8'),
  ('TYP_KART_TOW', '8', 'Zaliczka', 1, 'TiU', '9'),
  ('TYP_KART_TOW', '9', 'Karta kosztowa', 1, 'TiU', '10'),
  ('STATUS_WWW', '0', 'Niewidoczny w sklepie', 1, '', '1'),
  ('STATUS_WWW', '1', 'Widoczny w sklepie', 1, '', '2');

-- The record statuses of goods (rodzaj 0): a new card is active (1); a
-- withdrawn card is hidden from the active view and its minimum stock is
-- cleared when the status is chosen (param1 1).
INSERT IGNORE INTO status_zapisu (idn, nazwa, rodzaj, niewidoczny, kolor, styl, param1) VALUES
  (1, 'Aktywny', 0, 0, 0, 0, ''),
  (2, 'Promocja', 0, 0, 32768, 1, ''),
  (3, 'Wycofany', 0, 1, 8421504, 0, '1');

-- The base currency in itself.
INSERT IGNORE INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (0, 0, 0, 1);
-- The change times the stations' changed-row refresh reads are the server's
-- real time of the change.
CALL _sys_change_time('TowrNg', 'localtime', NULL);
CALL _sys_change_time('cennik', 'localtime', NULL);
CALL _sys_change_time('oferty', 'localtime', NULL);
