-- The demo firm's own data, printed as the seller on its documents: the
-- company data ("DaneFirmy") and the printed texts derived from them
-- ("Owner", keys "O_..."), as the firm's data window keeps them.
DELETE FROM IReg WHERE IdPath IN ('Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Kelt\\SYSTEM\\SORVAN\\Owner')
  AND IdKey IN ('Pelna_nazwa', 'Ulica', 'Kod_poczt', 'NIP', 'REGON', 'Name', 'Code', 'Miasto', 'O_Pelna_nazwa',
                'O_Ulica', 'O_Nr_domu', 'O_Nr_lokalu', 'O_Kod_poczt', 'O_Miasto', 'O_NIP', 'O_Telefon');
INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Pelna_nazwa', 0, 0, 1, 'Tarnik Demo Sp. z o.o.'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Ulica', 0, 0, 1, 'ul. Przemysłowa 12'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Kod_poczt', 0, 0, 1, '33-100'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'NIP', 0, 0, 1, '8730001246'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'REGON', 0, 0, 1, '123456785'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'Name', 0, 0, 1, 'Tarnik Demo Sp. z o.o.'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'Code', 0, 0, 1, '33-100'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'Miasto', 0, 0, 1, 'Tarnów'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'NIP', 0, 0, 1, '8730001246'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'O_Pelna_nazwa', 0, 0, 1, 'Tarnik Demo Sp. z o.o.'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'O_Ulica', 0, 0, 1, 'ul. Przemysłowa'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'O_Nr_domu', 0, 0, 1, '12'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'O_Kod_poczt', 0, 0, 1, '33-100'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'O_Miasto', 0, 0, 1, 'Tarnów'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'O_NIP', 0, 0, 1, '8730001246'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\Owner', 'O_Telefon', 0, 0, 1, '14 621 00 00');
