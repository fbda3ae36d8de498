-- The demo firm's price class, seen by the administrator's first group.
INSERT INTO klasycen (nazwa, czy_ceny_brt, ugrpGUID)
SELECT 'Detaliczna', 1,
       IFNULL((SELECT grupaGUID FROM grupy_osob WHERE osobaGUID = '{6F1C2A10-0000-4000-8000-000000000001}' LIMIT 1), '')
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM klasycen WHERE nazwa = 'Detaliczna');
