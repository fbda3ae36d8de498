-- Two orders of the demo firm, so that the order turnover and the order
-- editors have something to show: a customer's order of Piekarnia
-- Kaszubska (milk partly delivered, steel sheet open) and an order to the
-- packaging supplier. Their numbers stand outside the kinds' series. Each
-- row only once (an upgrade loads the file again).
INSERT INTO zmng (GUID, rodzaj, idnuser, nrzamw, datawystaw, datawplywu, terminrealizacji, kontrGUID, kontrsymbol, kurs, idnmagazyn, magazynwys, ugrpGUID)
  SELECT '{D1100000-0000-4000-8000-000000000001}', 27, 'admin', 'DEMO/ZO/1', '2026-01-12', '2026-01-12', '2026-01-20', '{D1510000-0000-4000-8000-000000000002}', 'KASZUBY', 1, 1, 1, ''
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM zmng WHERE GUID = '{D1100000-0000-4000-8000-000000000001}');
INSERT INTO zmng (GUID, rodzaj, idnuser, nrzamw, datawystaw, datawplywu, terminrealizacji, kontrGUID, kontrsymbol, kurs, idnmagazyn, magazynwys, ugrpGUID)
  SELECT '{D1100000-0000-4000-8000-000000000002}', 28, 'admin', 'DEMO/ZD/1', '2026-01-14', '2026-01-14', '2026-01-28', '{D1510000-0000-4000-8000-000000000004}', 'OPAKPOL', 1, 1, 1, ''
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM zmng WHERE GUID = '{D1100000-0000-4000-8000-000000000002}');
INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, lp, towrsymb, towrnazwa, ilosc, ilosc_pierwotna, zrealizowano, MagTyp, idnmagazyn, magazynwys, cenanet, kurs, idnvat, wartnet, wartnetWal, wartvat, wartbrt, wartbrtWal, terminrealizacji, kontrGUID)
  SELECT '{D1100000-0000-4000-8000-000000000011}', '{D1100000-0000-4000-8000-000000000001}', '{D1800000-0000-4000-8000-000000000001}', 27, 1, 'MLK-3.2', 'Mleko 3,2% 1 l', 10, 10, 4, 2, 1, 1, 2.35, 1, 8, 23.50, 23.50, 1.18, 24.68, 24.68, '2026-01-20', '{D1510000-0000-4000-8000-000000000002}'
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM zmpo WHERE GUID = '{D1100000-0000-4000-8000-000000000011}');
INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, lp, towrsymb, towrnazwa, ilosc, ilosc_pierwotna, zrealizowano, MagTyp, idnmagazyn, magazynwys, cenanet, kurs, idnvat, wartnet, wartnetWal, wartvat, wartbrt, wartbrtWal, terminrealizacji, kontrGUID)
  SELECT '{D1100000-0000-4000-8000-000000000012}', '{D1100000-0000-4000-8000-000000000001}', '{D1800000-0000-4000-8000-000000000003}', 27, 2, 'BLA-ST-2', 'Blacha stalowa 2 mm', 10, 10, 0, 2, 1, 1, 7.80, 1, 15, 78.00, 78.00, 17.94, 95.94, 95.94, '2026-01-20', '{D1510000-0000-4000-8000-000000000002}'
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM zmpo WHERE GUID = '{D1100000-0000-4000-8000-000000000012}');
INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, lp, towrsymb, towrnazwa, ilosc, ilosc_pierwotna, zrealizowano, MagTyp, idnmagazyn, magazynwys, cenanet, kurs, idnvat, wartnet, wartnetWal, wartvat, wartbrt, wartbrtWal, terminrealizacji, kontrGUID)
  SELECT '{D1100000-0000-4000-8000-000000000021}', '{D1100000-0000-4000-8000-000000000002}', '{D1800000-0000-4000-8000-000000000003}', 28, 1, 'BLA-ST-2', 'Blacha stalowa 2 mm', 10, 10, 0, 0, 1, 1, 7.80, 1, 15, 78.00, 78.00, 17.94, 95.94, 95.94, '2026-01-28', '{D1510000-0000-4000-8000-000000000004}'
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM zmpo WHERE GUID = '{D1100000-0000-4000-8000-000000000021}');
-- The orders' figures as the server counts them; their lines are booked
-- on the stock at their first save (the demo's stock rows are its own).
UPDATE zmng h
  JOIN (SELECT idnng, COUNT(*) AS n, SUM(zrealizowano >= ilosc) AS r, SUM(wartnet) AS net, SUM(wartbrt) AS brt
          FROM zmpo WHERE idnng IN ('{D1100000-0000-4000-8000-000000000001}', '{D1100000-0000-4000-8000-000000000002}')
         GROUP BY idnng) t ON t.idnng = h.GUID
   SET h.ilepoz = t.n, h.ilepozzreal = t.r, h.netto = t.net, h.nettoWal = t.net, h.brutto = t.brt, h.bruttowal = t.brt;
