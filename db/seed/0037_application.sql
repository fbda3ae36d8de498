-- The structure number this program needs.
UPDATE wersja SET nr = 68 WHERE id = 1;

-- Values of the whole database that the application reads at start-up
-- (kept when already set).
INSERT IGNORE INTO @AUTH@._db_globals (`Key`, `Value`) VALUES
  ('Owner', ''),
  ('Owner_kontrguid', ''),
  ('FREKW.GUI.Ver', ''),
  ('FREKW.CALC.Ver', ''),
  ('FREKW.PYMD.Ver', ''),
  ('VAT.Default.IdVat', '15');

-- The 14 VAT rates (the ids the documents store).
INSERT IGNORE INTO erp_vat (ID, name, shortname, `VALUE`, visible, not_used, IdOrder, PrevYear) VALUES
  (15, 'Stawka 23%', '23 %', 0.2300, 1, 0, '01', 0),
  (16, 'Stawka 8%', '8 %', 0.0800, 1, 0, '02', 0),
  (8, 'Stawka 5%', '5%', 0.0500, 1, 0, '03', 0),
  (17, 'Stawka 4%', '4 %', 0.0400, 0, 0, '04', 0),
  (2, 'Stawka 0%', '0 %', 0.0000, 1, 0, '05', 0),
  (3, 'Zwolniony', 'Zwolniony', 0.0000, 1, 0, '06', 0),
  (5, 'Nie podlega opodat.', 'Nie podlega', 0.0000, 0, 0, '07', 0),
  (18, 'Bez odliczeń', 'Bez odlicze', 0.0000, 1, 0, '08', 0),
  (19, 'Rozlicza nabywca', 'Rozlicza na', 0.0000, 1, 0, '09', 0),
  (0, 'Stawka 22%', '22 %', 0.2200, 0, 1, '10', 1),
  (1, 'Stawka 7%', '7 %', 0.0700, 0, 1, '11', 1),
  (4, 'Stawka 3%', '3 %', 0.0300, 0, 1, '12', 1),
  (6, 'Stawka 12%', '12 %', 0.1200, 0, 1, '13', 1),
  (7, 'Stawka 6%', '6 %', 0.0600, 0, 1, '14', 1);

-- The kinds whose own right keys the rights caches read, with the columns
-- the program's kinds table takes from them (numbered by the default mask).
INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, RV_Id, rodzaj_op_numeracji, mask, mask_wewn, upr_optyp,
                            upr_rodzaj) VALUES
  (1, 'ST FV', 'Faktura VAT', 0, 2021, 1, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|ST', 'opng|rodzaj|ST|FV'),
  (3, 'ST-FV', 'Faktura korygująca VAT', 0, 2021, 3, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|ST', 'opng|rodzaj|ST|-FV'),
  (5, 'ZT FV', 'Faktura VAT', 1, 2020, 5, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|ZT', 'opng|rodzaj|ZT|FV'),
  (7, 'ZT-FV', 'Faktura korygująca VAT', 1, 2020, 7, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|ZT', 'opng|rodzaj|ZT|-FV'),
  (9, 'MG MM', 'MM', 2, 0, 9, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|MM'),
  (10, 'MG WZ', 'WZ', 2, 0, 10, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|WZ'),
  (11, 'MG RW', 'RW', 2, 0, 11, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|RW'),
  (12, 'MG PZ', 'PZ', 2, 0, 12, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|PZ'),
  (13, 'MG PW', 'PW', 2, 0, 13, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|PW'),
  (14, 'MG-RW', '-RW', 2, 0, 14, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|KR'),
  (15, 'MG-PW', '-PW', 2, 0, 15, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|KW'),
  (16, 'MG-WZ', '-WZ', 2, 0, 16, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|-WZ'),
  (17, 'MG-PZ', '-PZ', 2, 0, 17, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|MG', 'opng|rodzaj|MG|-PZ');
