-- The demo firm's delivery districts and their customers, so that the order
-- planning has something to plan: two districts under the main division,
-- five customers on them in route order, and last week's customer orders of
-- three of them, whose lines the planning proposes again. The furniture
-- shop has ordered nothing yet.
INSERT IGNORE INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID, numer_na_trasie) VALUES
  ('{D2131000-0000-4000-8000-000000000001}', 'REW', 'TR-GDA', 'Trasa Gdańsk', 'ALL', 0),
  ('{D2131000-0000-4000-8000-000000000002}', 'REW', 'TR-POM', 'Trasa Gdynia - Kartuzy', 'ALL', 0);

INSERT IGNORE INTO erp_area_nodes (GUID, Type, KontrGUID, Symbol, Nazwa, ParentGUID, numer_na_trasie)
SELECT l.GUID, 'LOC', k.GUID, 'DOST', CONCAT(k.NazwaMiasta, ', ', k.ulica), l.rewir, l.nr
  FROM (SELECT '{D2131000-0000-4000-8000-000000000011}' AS GUID, 'BALTMET' AS kontr,
               '{D2131000-0000-4000-8000-000000000001}' AS rewir, 1 AS nr
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000012}', 'NOWAKP', '{D2131000-0000-4000-8000-000000000001}', 2
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000013}', 'STAREMEB', '{D2131000-0000-4000-8000-000000000001}', 3
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000014}', 'POMHURT', '{D2131000-0000-4000-8000-000000000002}', 1
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000015}', 'KASZUBY', '{D2131000-0000-4000-8000-000000000002}', 2) l
  JOIN kontrah k ON k.symbol = l.kontr;

INSERT IGNORE INTO zmng (GUID, rodzaj, status, kontrGUID, nrzamw, ilepoz, ilepozzreal, wersja, datawystaw, datawplywu,
                         terminrealizacji, idn_kontrah, kontrsymbol, idnmagazyn, magazynwys, netto, brutto, idnuser)
SELECT g.GUID, 27, 0, k.GUID, CONCAT('ZM OO/', g.nr, '/', YEAR(CURDATE() - INTERVAL 8 DAY)), g.ilepoz, 0, 0,
       CURDATE() - INTERVAL 8 DAY, CURDATE() - INTERVAL 8 DAY, CURDATE() - INTERVAL 7 DAY, k.idn, k.symbol, 1, 1,
       g.netto, ROUND(g.netto * 1.23, 2), 'admin'
  FROM (SELECT '{D2131000-0000-4000-8000-000000000101}' AS GUID, 'KASZUBY' AS kontr, '002131' AS nr, 2 AS ilepoz,
               ROUND(40 * 3.49 + 60 * 4.2, 2) AS netto
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000102}', 'POMHURT', '002132', 2, ROUND(120 * 3.49 + 80 * 4.2, 2)
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000103}', 'NOWAKP', '002133', 1, ROUND(12 * 3.49, 2)) g
  JOIN kontrah k ON k.symbol = g.kontr;

INSERT IGNORE INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, terminrealizacji, towrnazwa, towrsymb,
                         MagTyp, idnmagazyn, magazynwys, wersja, lp, cenanet, wartnet, wartbrt, usluga, reserve)
SELECT p.GUID, p.zam, t.GUID, 27, p.ilosc, 0, z.terminrealizacji, t.nazwa, t.symbol, 2, 1, 1, 0, p.lp, p.cena,
       ROUND(p.ilosc * p.cena, 2), ROUND(p.ilosc * p.cena * 1.23, 2), 0, 0
  FROM (SELECT '{D2131000-0000-4000-8000-000000000201}' AS GUID, '{D2131000-0000-4000-8000-000000000101}' AS zam,
               'MLK-3.2' AS towr, 40 AS ilosc, 3.49 AS cena, 1 AS lp
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000202}', '{D2131000-0000-4000-8000-000000000101}', 'CHL-500', 60, 4.2, 2
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000203}', '{D2131000-0000-4000-8000-000000000102}', 'MLK-3.2', 120, 3.49, 1
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000204}', '{D2131000-0000-4000-8000-000000000102}', 'CHL-500', 80, 4.2, 2
        UNION ALL SELECT '{D2131000-0000-4000-8000-000000000205}', '{D2131000-0000-4000-8000-000000000103}', 'MLK-3.2', 12, 3.49, 1) p
  JOIN TowrNg t ON t.symbol = p.towr
  JOIN zmng z ON z.GUID = p.zam;
