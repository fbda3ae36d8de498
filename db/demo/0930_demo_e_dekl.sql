-- The demo firm's e-mail and tax office, which its JPK_V7 files state.
INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA)
SELECT UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Email', 0, 0, 1, 'biuro@tarnik-demo.pl' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM IReg WHERE IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND IdKey = 'Email' AND Rok = 0);
INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA)
SELECT UUID(), 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'US_GUID', 0, 0, 1,
       (SELECT GUID FROM US WHERE kod_urzedu <> '' ORDER BY miasto = 'Tarnów' DESC, kod_urzedu LIMIT 1) FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM IReg WHERE IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND IdKey = 'US_GUID' AND Rok = 0);
