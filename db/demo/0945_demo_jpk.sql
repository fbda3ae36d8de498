-- What the demo firm's control files need beyond its printed data: the
-- address's administrative units, the house number apart from the street
-- and the tax office's code (the firm's data keys of "DaneFirmy").
DELETE FROM IReg WHERE IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy'
  AND IdKey IN ('Wojewodztwo', 'Powiat', 'Gmina', 'Nr_domu', 'Miasto', 'Poczta', 'KodUrzedu');
INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Wojewodztwo', 0, 0, 1, 'małopolskie'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Powiat', 0, 0, 1, 'Tarnów'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Gmina', 0, 0, 1, 'Tarnów'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Nr_domu', 0, 0, 1, '12'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Miasto', 0, 0, 1, 'Tarnów'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Poczta', 0, 0, 1, 'Tarnów'),
  (UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'KodUrzedu', 0, 0, 1, '1223');
