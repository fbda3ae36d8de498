-- The demo firm's hierarchical discounts and price components: the
-- bakery's discount on the food branch and on milk, and the sale price
-- components of the food branch and of the milk itself.
INSERT IGNORE INTO matrab (GUID, rodzaj_rabatu_dla_t, towar, GuidT, rodzaj_rabatu_dla_k, GuidK, cennik, procent,
                           priorytet, waznosc) VALUES
  ('{D2350000-0000-4000-8000-000000000001}', 1, 'Spożywcze|', '', 0, '{D1510000-0000-4000-8000-000000000002}', 1, 3, 0,
   MAKEDATE(YEAR(CURDATE()) + 3, 1) - INTERVAL 1 DAY),
  ('{D2350000-0000-4000-8000-000000000002}', 0, '', '{D1800000-0000-4000-8000-000000000001}', 0,
   '{D1510000-0000-4000-8000-000000000002}', 1, 5, 1, MAKEDATE(YEAR(CURDATE()) + 3, 1) - INTERVAL 1 DAY);
INSERT INTO skladniki_cen (lp, skladnik, wartosc, treenode, guid, waluta, klasa)
  SELECT * FROM (SELECT 1 AS lp, 1 AS skladnik, 25 AS wartosc, 'Spożywcze|' AS treenode, '' AS guid, 0 AS waluta,
                        1 AS klasa
                 UNION ALL SELECT 2, 3, 0.2, 'Spożywcze|', '', 0, 1
                 UNION ALL SELECT 1, 1, 20, '', '{D1800000-0000-4000-8000-000000000001}', 0, 1) d
   WHERE NOT EXISTS (SELECT 1 FROM skladniki_cen);
