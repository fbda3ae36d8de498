-- Demo counterparties: a few in each role, one inactive, and one that only
-- the group "Zarząd" sees. The demo user Marek Wiśniewski (login "demo") belongs
-- to "Wszyscy" (ALL) and "Sprzedawcy", not to "Zarząd"; he has no password
-- until the administrator gives him one, so nobody logs on as him before.
INSERT INTO osoby (GUID, rodzaj, group_type, Nazwisko, Imie1, imiona)
  SELECT g, 0, 2, n, '', '' FROM (
    SELECT 'ALL' AS g, 'Wszyscy' AS n
    UNION ALL SELECT '{D1500000-0000-4000-8000-0000000000G1}', 'Sprzedawcy'
    UNION ALL SELECT '{D1500000-0000-4000-8000-0000000000G2}', 'Zarząd') t
  WHERE NOT EXISTS (SELECT 1 FROM osoby o WHERE o.GUID = t.g);
INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, Imie1, imiona, Stanowisko)
  SELECT '{D1500000-0000-4000-8000-000000000001}', 'demo', 1, 'Wiśniewski',
         'Marek', 'Marek', 'Handlowiec'
    FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM osoby WHERE GUID = '{D1500000-0000-4000-8000-000000000001}');
INSERT IGNORE INTO @AUTH@._user_accounts (GUID, osobaGUID, login, user_type, Administrator, logon_tries, pswd_must_change)
  VALUES ('{D1500000-0000-4000-8000-0000000000A1}', '{D1500000-0000-4000-8000-000000000001}', 'demo', 2, 0, 3, 1);
INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES
  ('ALL', 'ALL'),
  ('{D1500000-0000-4000-8000-0000000000G1}', '{D1500000-0000-4000-8000-0000000000G1}'),
  ('{D1500000-0000-4000-8000-0000000000G2}', '{D1500000-0000-4000-8000-0000000000G2}'),
  ('{D1500000-0000-4000-8000-000000000001}', '{D1500000-0000-4000-8000-000000000001}'),
  ('{D1500000-0000-4000-8000-000000000001}', 'ALL'),
  ('{D1500000-0000-4000-8000-000000000001}', '{D1500000-0000-4000-8000-0000000000G1}'),
  ('{6F1C2A10-0000-4000-8000-000000000001}', 'ALL');

-- The counterparties and their contacts and account go in through the bulk
-- load, which makes their kept lists and search rows once; those loaded
-- before stay as they are.
CALL kontrah_bulk_prepare();
INSERT INTO kontrah_bulk (GUID, symbol, nazwa, nip, regon, ulica, zipcode, NazwaMiasta, wojewodztwo, odbiorca,
                            dostawca, spedytor, akwizytor, grupakontrahentow, status, vat, sposplat, klasacenowa,
                            ugrpGUID, zalozona, PlatnikGUID) VALUES
  ('{D1510000-0000-4000-8000-000000000001}', 'BALTMET', 'Bałtycki Metal Sp. z o.o.', '5842739841', '191876543',
   'ul. Grunwaldzka 102', '80-244', 'Gdańsk', 22, 1, 0, 0, 0, 0, 0, 1, 2, 2, 'ALL', '2024-03-01',
   '{D1510000-0000-4000-8000-000000000001}'),
  ('{D1510000-0000-4000-8000-000000000002}', 'KASZUBY', 'Piekarnia Kaszubska s.c.', '5891923450', '220345678',
   'ul. Dworcowa 7', '83-300', 'Kartuzy', 22, 1, 0, 0, 0, 0, 0, 1, 1, 1, 'ALL', '2024-05-12',
   '{D1510000-0000-4000-8000-000000000002}'),
  ('{D1510000-0000-4000-8000-000000000003}', 'POMHURT', 'Pomorska Hurtownia Spożywcza S.A.', '9571012345',
   '190000123', 'ul. Hutnicza 40', '81-061', 'Gdynia', 22, 1, 1, 0, 0, 0, 0, 1, 2, 2, 'ALL', '2023-11-20',
   '{D1510000-0000-4000-8000-000000000003}'),
  ('{D1510000-0000-4000-8000-000000000004}', 'OPAKPOL', 'Opakowania Polskie Sp. z o.o.', '6762456789', '356789012',
   'ul. Półłanki 18', '30-740', 'Kraków', 12, 0, 1, 0, 0, 0, 0, 1, 2, 0, 'ALL', '2022-06-02',
   '{D1510000-0000-4000-8000-000000000004}'),
  ('{D1510000-0000-4000-8000-000000000005}', 'TRANSBAL', 'Trans-Bałtyk Spedycja Sp. j.', '5862201234', '221234567',
   'ul. Morska 250', '81-006', 'Gdynia', 22, 0, 0, 1, 0, 0, 0, 1, 2, 0, 'ALL', '2023-01-15',
   '{D1510000-0000-4000-8000-000000000005}'),
  ('{D1510000-0000-4000-8000-000000000006}', 'NOWAKP', 'Piotr Nowak - przedstawiciel handlowy', '', '', 'ul. Lipowa 3',
   '80-180', 'Gdańsk', 22, 0, 0, 0, 1, 0, 0, 0, 1, 0, 'ALL', '2024-02-01', '{D1510000-0000-4000-8000-000000000006}'),
  ('{D1510000-0000-4000-8000-000000000007}', 'GR-SIECI', 'Grupa: sieci handlowe', '', '', '', '', '', 0, 0, 0, 0, 0, 1,
   0, 0, 0, 0, 'ALL', '2022-01-01', '{D1510000-0000-4000-8000-000000000007}'),
  ('{D1510000-0000-4000-8000-000000000008}', 'STAREMEB', 'Stare Meble J. Wiśniewski', '5830001122', '', 'ul. Długa 1',
   '80-827', 'Gdańsk', 22, 1, 0, 0, 0, 0, 1, 1, 1, 1, 'ALL', '2019-09-09', '{D1510000-0000-4000-8000-000000000008}'),
  ('{D1510000-0000-4000-8000-000000000009}', 'INWESTOR', 'Inwestor Strategiczny S.A.', '5252123456', '012345678',
   'ul. Marszałkowska 89', '00-693', 'Warszawa', 14, 1, 0, 0, 0, 0, 0, 1, 2, 2,
   '{D1500000-0000-4000-8000-0000000000G2}', '2024-07-01', '{D1510000-0000-4000-8000-000000000009}');
DELETE B FROM kontrah_bulk B JOIN kontrah K ON K.GUID = B.GUID;

INSERT INTO kontakty_bulk (GUID, kontrGUID, osobaGUID, typ_medium, adres, opis, priorytet)
  SELECT g, k, '', t, a, o, p FROM (
    SELECT '{D1520000-0000-4000-8000-000000000001}' AS g, '{D1510000-0000-4000-8000-000000000001}' AS k, 3 AS t,
           'biuro@baltmet.example.pl' AS a, 'e-faktury' AS o, 1 AS p
    UNION ALL SELECT '{D1520000-0000-4000-8000-000000000002}', '{D1510000-0000-4000-8000-000000000001}', 0,
           '58 341 22 10', 'sekretariat', 0
    UNION ALL SELECT '{D1520000-0000-4000-8000-000000000003}', '{D1510000-0000-4000-8000-000000000003}', 3,
           'zamowienia@pomhurt.example.pl', 'zamówienia', 0) t
  WHERE NOT EXISTS (SELECT 1 FROM kontakty c WHERE c.GUID = t.g);
INSERT INTO rachbankowe_bulk (GUID, kontrGUID, NrRachunku)
  SELECT '{D1530000-0000-4000-8000-000000000001}', '{D1510000-0000-4000-8000-000000000001}',
         '61109010140000071219812874'
    FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM rachbankowe WHERE GUID = '{D1530000-0000-4000-8000-000000000001}');
CALL kontrah_bulk_load();
-- The two shops of the network belong to its group, and a sales agent serves them.
UPDATE kontrah SET grupaGUID = '{D1510000-0000-4000-8000-000000000007}',
                   akwizytorGUID = '{D1510000-0000-4000-8000-000000000006}'
 WHERE GUID IN ('{D1510000-0000-4000-8000-000000000001}', '{D1510000-0000-4000-8000-000000000002}')
   AND grupaGUID = '';
