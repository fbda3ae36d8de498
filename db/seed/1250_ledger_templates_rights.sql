-- The right keys of the posting and allocation templates and of the year
-- tasks: "FK_WZORCE_DEKRETACJI" level 2 makes templates, 3 changes them, 5
-- deletes; "ZapisyFK|WzorcePrzeksiegowan|NDE" the same steps (3 new, 4
-- change, 5 delete) for allocation templates; "ZapisyFK|zamkniecieroku"
-- makes a new year and copies charts and templates into it.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('FK_WZORCE_DEKRETACJI', 0, 'Wzorce dekretacji', 'Nieaktywna\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie'),
  ('ZapisyFK|WzorcePrzeksiegowan|NDE', 0, 'Wzorce przeksięgowań (alokacji)', 'Nieaktywna\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie'),
  ('ZapisyFK|zamkniecieroku', 0, 'Zamknięcie roku i nowy rok obrachunkowy', 'Nieaktywna\r\nAktywna');
