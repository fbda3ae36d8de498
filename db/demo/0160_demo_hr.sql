-- The demo firm's people: a department, two employees and a group of them,
-- a contact person of a counterparty, positions, feature classes and a
-- planned leave.
INSERT IGNORE INTO dzialy (idn, opis) VALUES (1, 'Handel'), (2, 'Księgowość');
INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, Imie1, imiona, plec, pracownik, Dzial, nazwa_dzialu, Stanowisko,
                   NrPesel, DataUrodzenia, AZAM_Ulica, AZAM_NrDomu, AZAM_KodPocztowy, AZAM_Miejscowosc, AZAM_Adres,
                   Obywatelstwo, Narodowosc, NazwiskoImie)
  SELECT * FROM (
    SELECT '{D0A1B2C3-0000-4000-8000-000000000101}' AS g, 'jkowalski' AS u, 1 AS r, 'Kowalski' AS n, 'Jan' AS i1,
           'Jan' AS im, 1 AS p, 1 AS pr, '1' AS d, 'Dział handlowy' AS nd, 'Handlowiec' AS st, '80050112343' AS pes,
           DATE '1980-05-01' AS du, 'Długa' AS ul, '5' AS nr, '80-001' AS kod, 'Gdańsk' AS m,
           'Długa 5, 80-001 Gdańsk' AS adr, 'polskie' AS ob, 'polska' AS na, 'Pan Kowalski Jan' AS ni
    UNION ALL
    SELECT '{D0A1B2C3-0000-4000-8000-000000000102}', 'anowak', 1, 'Nowak', 'Anna', 'Anna', 0, 1, '2',
           'Dział finansowy', 'Księgowa', '', NULL, 'Krótka', '2', '80-002', 'Gdańsk', 'Krótka 2, 80-002 Gdańsk',
           'polskie', 'polska', 'Pani Nowak Anna'
    UNION ALL
    SELECT '{D0A1B2C3-0000-4000-8000-000000000103}', 'HANDEL', 0, 'Handlowcy', '', '', 0, 0, '', '', '', '', NULL,
           '', '', '', '', '', '', '', 'Grupa Handlowcy '
  ) p WHERE NOT EXISTS (SELECT 1 FROM osoby WHERE GUID = '{D0A1B2C3-0000-4000-8000-000000000101}');
INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES
  ('{D0A1B2C3-0000-4000-8000-000000000101}', '{D0A1B2C3-0000-4000-8000-000000000101}'),
  ('{D0A1B2C3-0000-4000-8000-000000000101}', 'ALL'),
  ('{D0A1B2C3-0000-4000-8000-000000000101}', '{D0A1B2C3-0000-4000-8000-000000000103}'),
  ('{D0A1B2C3-0000-4000-8000-000000000102}', '{D0A1B2C3-0000-4000-8000-000000000102}'),
  ('{D0A1B2C3-0000-4000-8000-000000000102}', 'ALL'),
  ('{D0A1B2C3-0000-4000-8000-000000000103}', '{D0A1B2C3-0000-4000-8000-000000000103}');
INSERT IGNORE INTO kontakty (GUID, osobaGUID, typ_medium, adres) VALUES
  ('{D0A1B2C3-0000-4000-8000-000000000111}', '{D0A1B2C3-0000-4000-8000-000000000101}', 3, 'jan.kowalski@tarnik.demo'),
  ('{D0A1B2C3-0000-4000-8000-000000000112}', '{D0A1B2C3-0000-4000-8000-000000000102}', 3, 'anna.nowak@tarnik.demo');
INSERT IGNORE INTO Pracownicy (GUID, NrEwidencyjny, Zast1GUID) VALUES
  ('{D0A1B2C3-0000-4000-8000-000000000101}', '1', '{D0A1B2C3-0000-4000-8000-000000000102}'),
  ('{D0A1B2C3-0000-4000-8000-000000000102}', '2', '{D0A1B2C3-0000-4000-8000-000000000101}');
INSERT IGNORE INTO stanowiska (idn, GUID, stanowisko, KodZUS) VALUES
  (1, '{D0A1B2C3-0000-4000-8000-000000000121}', 'Handlowiec', '332203'),
  (2, '{D0A1B2C3-0000-4000-8000-000000000122}', 'Księgowa', '331301');
INSERT IGNORE INTO osoby_klasy_cech (idn, nazwa_klasy, ma_date1, ma_date2, tekst_data1, tekst_data2) VALUES
  (1, 'Uprawnienia', 1, 1, 'Data nadania', 'Data ważności'), (2, 'Języki', 0, 0, '', '');
INSERT IGNORE INTO osoby_cechy (idn, klasa_cech, opis) VALUES
  (1, 1, 'Prawo jazdy kat. B'), (2, 2, 'Angielski'), (413, 2, 'Wzrost'), (414, 2, 'Obwód klatki piersiowej'),
  (415, 2, 'Obwód pasa'), (416, 2, 'Obwód bioder');
INSERT IGNORE INTO kategorie_pracownikow (idn, symbol, nazwa, uzywana) VALUES
  (1, 'UMP', 'Umowa o pracę', 1), (2, 'ZLE', 'Umowa zlecenie', 1);
INSERT IGNORE INTO plan_urlopow (idn, GUID_Pracownika, UrlopOd, UrlopDo) VALUES
  (1, '{D0A1B2C3-0000-4000-8000-000000000102}', '2026-07-06', '2026-07-17');
