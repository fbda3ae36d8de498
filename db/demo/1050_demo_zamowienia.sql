-- The demo firm's orders, so that the orders register has something to
-- show: a customer's order from the main warehouse whose milk is in stock
-- and whose gloves are not (partly ready), an order to a supplier, and an
-- open offer. Dated two days back, within the register's first filter.
INSERT IGNORE INTO zmng (GUID, rodzaj, status, kontrGUID, nrzamw, nrzamwkontr, ilepoz, ilepozzreal, wersja, datawystaw,
                         datawplywu, terminrealizacji, idn_kontrah, kontrsymbol, idnmagazyn, magazynwys, netto, brutto,
                         uwagi, idnuser)
SELECT g.GUID, g.rodzaj, 0, k.GUID, g.nrzamw, g.nrkontr, g.ilepoz, 0, 0, CURDATE() - INTERVAL 2 DAY,
       CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL g.dni DAY, k.idn, k.symbol, 1, g.wys, g.netto,
       ROUND(g.netto * 1.23, 2), g.uwagi, 'admin'
  FROM (SELECT '{D1050000-0000-4000-8000-000000000001}' AS GUID, 27 AS rodzaj, 'BALTMET' AS kontr,
               'ZM OO/000001/2026' AS nrzamw, 'ZAM-14/2026' AS nrkontr, 2 AS ilepoz, 5 AS dni, 2 AS wys,
               ROUND(5 * 3.49 + 4 * 18.5, 2) AS netto, 'Dostawa do magazynu klienta w Gdyni.' AS uwagi
        UNION ALL SELECT '{D1050000-0000-4000-8000-000000000002}', 28, 'KASZUBY', 'ZM DD/000001/2026', '', 1, 10, 0,
               ROUND(100 * 42, 2), ''
        UNION ALL SELECT '{D1050000-0000-4000-8000-000000000003}', 87, 'INWESTOR', 'ZM OF/000001/2026', '', 1, 14, 0,
               ROUND(10 * 4.2, 2), 'Oferta ważna 14 dni.') g
  JOIN kontrah k ON k.symbol = g.kontr;

INSERT IGNORE INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, terminrealizacji, towrnazwa, towrsymb,
                         MagTyp, idnmagazyn, wersja, lp, cenanet, wartnet, wartbrt, usluga, reserve)
SELECT p.GUID, p.zam, t.GUID, z.rodzaj, p.ilosc, 0, z.terminrealizacji, t.nazwa, t.symbol, p.magtyp, 1, 0, p.lp, p.cena,
       ROUND(p.ilosc * p.cena, 2), ROUND(p.ilosc * p.cena * 1.23, 2), 0, 0
  FROM (SELECT '{D1050000-0000-4000-8000-000000000101}' AS GUID, '{D1050000-0000-4000-8000-000000000001}' AS zam,
               'MLK-3.2' AS towr, 5 AS ilosc, 3.49 AS cena, 2 AS magtyp, 1 AS lp
        UNION ALL SELECT '{D1050000-0000-4000-8000-000000000102}', '{D1050000-0000-4000-8000-000000000001}',
               'RKW-ROB-L', 4, 18.5, 2, 2
        UNION ALL SELECT '{D1050000-0000-4000-8000-000000000103}', '{D1050000-0000-4000-8000-000000000002}',
               'BLA-ST-2', 100, 42, 0, 1
        UNION ALL SELECT '{D1050000-0000-4000-8000-000000000104}', '{D1050000-0000-4000-8000-000000000003}',
               'CHL-500', 10, 4.2, 2, 1) p
  JOIN TowrNg t ON t.symbol = p.towr
  JOIN zmng z ON z.GUID = p.zam;
