-- Demo goods: a few cards of every kind, services, a withdrawn card, a
-- card whose status has no row, one card only the group "Zarząd" sees (the
-- demo user is not in it), stock in two warehouses, sale prices of classes
-- 1 and 2 and purchase prices, a current EUR rate, discount classes,
-- recipes, an offer made for one counterparty and one for its group.
INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, ugrpguid) VALUES (2, 'Magazyn Gdynia', 'GD', 'ALL');
-- A demo loaded before the warehouses had a user group gets it.
UPDATE Magazyny SET ugrpguid = 'ALL' WHERE IdnMagazynu IN (1, 2) AND ugrpguid = '';
INSERT IGNORE INTO klasyrabatowe (idn, nazwa, opis) VALUES (1, 'A', 'Towary wysokomarżowe'), (2, 'B', 'Towary masowe');
INSERT IGNORE INTO erp_asort_types (GUID, nazwa, ParamA_Nazwa, ParamB_Nazwa) VALUES
  ('{D1800000-0000-4000-8000-0000000000A1}', 'Odzież robocza', 'Rozmiar', 'Kolor');

INSERT IGNORE INTO TowrNg (GUID, symbol, nazwa, nazwa_segment1, usluga, jednostka, vat, cenazkpnet, cenaewid,
                           cena_minimalna, min_stan_alert, default_na_zam, waga, producent, kod_kreskowy, pkwiu,
                           katcol0, klasarabatowa, promocja_status, status_www, ugrpGUID, idnuser, data_zalozenia,
                           dostawcaGUID, treenode, czygrupa, towargrupujacyGUID, kasafiskalnanazwa) VALUES
  ('{D1800000-0000-4000-8000-000000000001}', 'MLK-3.2', 'Mleko 3,2% 1 l', 'Mleko', 0, 4, 16, 2.35, 2.35, 2.80, 50, 24,
   1.03, 'Mleczarnia Kaszubska', '5901234123457', '10.51.11.0', 2, 2, 1, 1, 'ALL', 'admin', '2024-01-10',
   '{D1510000-0000-4000-8000-000000000003}', 'Spożywcze|Nabiał', 0, '', 'MLEKO 3,2%'),
  ('{D1800000-0000-4000-8000-000000000002}', 'CHL-500', 'Chleb żytni 500 g', 'Chleb', 0, 1, 16, 3.10, 3.10, 3.90, 30, 10,
   0.5, 'Piekarnia Kaszubska', '5901234000116', '10.71.11.0', 2, 2, 2, 1, 'ALL', 'admin', '2024-02-02',
   '{D1510000-0000-4000-8000-000000000002}', 'Spożywcze|Pieczywo', 0, '', 'CHLEB ZYTNI'),
  ('{D1800000-0000-4000-8000-000000000003}', 'BLA-ST-2', 'Blacha stalowa 2 mm', 'Blacha', 0, 2, 15, 7.80, 7.80, 9.00,
   500, 250, 1, 'Bałtycki Metal', '', '24.10.31.0', 3, 1, 1, 0, 'ALL', 'admin', '2023-09-15',
   '{D1510000-0000-4000-8000-000000000001}', 'Przemysłowe|Hutnictwo', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000004}', 'RKW-ROB-L', 'Rękawice robocze L', 'Rękawice', 0, 1, 15, 4.20, 4.20, 0,
   0, 0, 0.12, 'BHP-Tex', '5907777000015', '14.12.30.0', 3, 0, 1, 1, 'ALL', 'admin', '2024-04-01', '',
   'Przemysłowe|BHP', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000005}', 'PLYN-5L', 'Płyn do mycia podłóg 5 l', 'Płyn', 0, 4, 15, 18.50, 18.50, 0,
   10, 6, 5.2, 'ChemPol', '5909990001112', '20.41.32.0', 1, 1, 3, 0, 'ALL', 'admin', '2022-03-03', '',
   'Chemia|Środki czystości', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000006}', 'KLEJ-MONT', 'Klej montażowy 300 ml', 'Klej', 0, 1, 15, 11.00, 11.00, 0, 0,
   0, 0.35, 'ChemPol', '', '', 1, 0, 9, 0, 'ALL', 'admin', '2024-06-06', '', 'Chemia', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000007}', 'TRANS-KM', 'Transport - za kilometr', 'Transport', 1, 1, 15, 0, 0, 0, 0, 0,
   0, '', '', '49.41.1', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', 'Usługi', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000008}', 'MONTAZ-H', 'Montaż - roboczogodzina', 'Montaż', 1, 6, 15, 0, 0, 0, 0, 0,
   0, '', '', '43.29.19.0', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', 'Usługi', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000009}', 'KAUCJA-SKR', 'Kaucja za skrzynkę', 'Kaucja', 2, 1, 5, 10, 10, 0, 0, 0, 0,
   '', '', '', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', '', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000010}', 'BONUS-10', 'Bonus lojalnościowy 10 zł', 'Bonus', 3, 1, 5, 0, 0, 0, 0, 0, 0,
   '', '', '', 0, 0, 1, 0, 'ALL', 'admin', '2024-01-01', '', '', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000011}', 'PALETA-EUR', 'Paleta EUR', 'Paleta', 4, 1, 15, 45, 45, 0, 0, 0, 25, '',
   '', '16.24.11.0', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', 'Opakowania', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000012}', 'ST-WOZEK', 'Wózek widłowy (środek trwały)', 'Wózek', 5, 1, 15, 0, 0, 0, 0,
   0, 0, '', '', '', 0, 0, 1, 0, 'ALL', 'admin', '2021-05-05', '', '', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000013}', 'ROB-MAG', 'Robocizna magazyniera', 'Robocizna', 6, 6, 15, 0, 0, 0, 0, 0,
   0, '', '', '', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', '', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000014}', 'ROB-ZEWN', 'Robocizna zewnętrzna', 'Robocizna', 7, 6, 15, 0, 0, 0, 0, 0,
   0, '', '', '', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', '', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000015}', 'ZALICZKA', 'Zaliczka na poczet dostawy', 'Zaliczka', 8, 1, 15, 0, 0, 0,
   0, 0, 0, '', '', '', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', '', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000016}', 'KOSZT-ADM', 'Koszty administracyjne', 'Koszty', 9, 1, 15, 0, 0, 0, 0, 0,
   0, '', '', '', 0, 0, 1, 0, 'ALL', 'admin', '2023-01-01', '', '', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000017}', 'ZLOTO-SZT', 'Sztabka złota 100 g (zarząd)', 'Sztabka', 0, 1, 19, 28000,
   28000, 0, 0, 0, 0.1, 'Mennica', '', '', 3, 0, 1, 0, '{D1500000-0000-4000-8000-0000000000G2}', 'admin',
   '2024-07-01', '', 'Przemysłowe', 0, '', ''),
  ('{D1800000-0000-4000-8000-000000000018}', 'RKW-GRP', 'Rękawice robocze (grupa rozmiarów)', 'Rękawice', 0, 1, 15, 0,
   0, 0, 0, 0, 0, 'BHP-Tex', '', '', 3, 0, 1, 0, 'ALL', 'admin', '2024-04-01', '', 'Przemysłowe|BHP', 1, '', '');
UPDATE TowrNg SET towargrupujacyGUID = '{D1800000-0000-4000-8000-000000000018}',
                  AsortymentGUID = '{D1800000-0000-4000-8000-0000000000A1}', ParamA = 'L', ParamB = 'szary'
 WHERE GUID = '{D1800000-0000-4000-8000-000000000004}' AND towargrupujacyGUID = '';

INSERT IGNORE INTO TowrPo (IdnTowr, Magazyn, bo, ilosc, zamowiono, zamowiono_OO, zarezerwowano, wartosc,
                           stan_minimalny) VALUES
  ('{D1800000-0000-4000-8000-000000000001}', 1, 100, 120, 48, 30, 10, 282, 40),
  ('{D1800000-0000-4000-8000-000000000001}', 2, 0, 12, 0, 0, 0, 28.2, 10),
  ('{D1800000-0000-4000-8000-000000000002}', 1, 0, 20, 0, 5, 0, 62, 30),
  ('{D1800000-0000-4000-8000-000000000003}', 1, 1000, 1800, 0, 400, 200, 14040, 500),
  ('{D1800000-0000-4000-8000-000000000004}', 1, 0, 0, 200, 0, 0, 0, 0),
  ('{D1800000-0000-4000-8000-000000000005}', 1, 10, 0, 0, 0, 0, 0, 10),
  ('{D1800000-0000-4000-8000-000000000005}', 2, 0, 0, 0, 0, 0, 0, 0),
  ('{D1800000-0000-4000-8000-000000000007}', 1, 0, 0, 0, 0, 0, 0, 0),
  ('{D1800000-0000-4000-8000-000000000011}', 1, 40, 35, 0, 0, 0, 1575, 0),
  ('{D1800000-0000-4000-8000-000000000017}', 1, 2, 2, 0, 0, 0, 56000, 0);

INSERT IGNORE INTO cennik (idntowr, czyzakup, klasa, waluta, cena, cenabrt, waznoscdo) VALUES
  ('{D1800000-0000-4000-8000-000000000001}', 0, 1, 0, 3.49, 3.77, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000001}', 0, 2, 0, 3.19, 3.45, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000001}', 1, 1, 0, 2.35, 2.54, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000002}', 0, 1, 0, 4.99, 5.39, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000003}', 0, 1, 0, 9.90, 12.18, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000003}', 0, 2, 978, 2.20, 2.71, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000004}', 0, 1, 0, 6.50, 8.00, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000005}', 0, 1, 0, 27.90, 34.32, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000007}', 0, 1, 0, 3.20, 3.94, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000008}', 0, 1, 0, 120, 147.60, '2030-12-31'),
  ('{D1800000-0000-4000-8000-000000000011}', 0, 1, 0, 55, 67.65, '2030-12-31');

-- The current EUR rate from the newest demo rate.
INSERT IGNORE INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs, data)
  SELECT 978, 0, 0, k.kurs, k.data FROM kursy k WHERE k.idnwaluty = 978 AND k.idn_tab_kurs = 0
   ORDER BY k.data DESC LIMIT 1;

INSERT IGNORE INTO rcng (GUID, symbol, nazwa) VALUES
  ('{D1800000-0000-4000-8000-0000000000R1}', 'REC-CHLEB', 'Wypiek chleba żytniego');
INSERT INTO rcpo (GUID, idnng, idntowr, ilosc, przychod)
  SELECT '{D1800000-0000-4000-8000-0000000000R2}', '{D1800000-0000-4000-8000-0000000000R1}',
         '{D1800000-0000-4000-8000-000000000002}', 100, 1
    FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM rcpo WHERE GUID = '{D1800000-0000-4000-8000-0000000000R2}');

-- The bakery's own symbol of the milk, and its group's (the retail chains)
-- symbol of the bread.
INSERT INTO oferty (GUID, idntowr, kontrGUID, Symbol, Nazwa, cena)
  SELECT * FROM (
    SELECT '{D1800000-0000-4000-8000-0000000000F1}' AS g, '{D1800000-0000-4000-8000-000000000001}' AS t,
           '{D1510000-0000-4000-8000-000000000002}' AS k, 'KASZ-MLEKO' AS s, 'Mleko świeże 3,2% (Kaszuby)' AS n,
           3.29 AS c
    UNION ALL
    SELECT '{D1800000-0000-4000-8000-0000000000F2}', '{D1800000-0000-4000-8000-000000000002}',
           '{D1510000-0000-4000-8000-000000000007}', 'SIECI-CHLEB', 'Chleb żytni (sieci)', 4.59) o
   WHERE NOT EXISTS (SELECT 1 FROM oferty WHERE GUID = '{D1800000-0000-4000-8000-0000000000F1}');
