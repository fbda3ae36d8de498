-- The demo firm's fiscal years 2025 (closed) and 2026 (closed to October,
-- two months open) and a small chart of accounts in each.
INSERT IGNORE INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte) VALUES
  (2025, 'Rok 2025', '2025-01-01', '2025-12-31', '2025-12-31', 2),
  (2026, 'Rok 2026', '2026-01-01', '2026-10-31', '2026-12-31', 2);

INSERT IGNORE INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, rozrach, pozabilans)
SELECT CONCAT('{DEMO-', y.idn, '-', REPLACE(a.symbol, '|', ''), '}'), y.idn, a.symbol, fk_symbol_fmt(a.symbol, 3),
       SUBSTRING_INDEX(a.symbol, '|', -1), a.nazwa, CHAR_LENGTH(a.symbol) - CHAR_LENGTH(REPLACE(a.symbol, '|', '')),
       a.dl, a.rozrach, a.pozabilans
  FROM lata_obrachunkowe y
  JOIN (SELECT '*|1' AS symbol, 'Środki pieniężne' AS nazwa, 2 AS dl, 0 AS rozrach, 0 AS pozabilans
        UNION ALL SELECT '*|1|00', 'Kasa', 2, 0, 0
        UNION ALL SELECT '*|1|00|01', 'Kasa główna', 0, 0, 0
        UNION ALL SELECT '*|1|30', 'Rachunek bankowy', 2, 0, 0
        UNION ALL SELECT '*|1|30|01', 'Rachunek bieżący PKO BP', 0, 0, 0
        UNION ALL SELECT '*|2', 'Rozrachunki', 2, 0, 0
        UNION ALL SELECT '*|2|01', 'Rozrachunki z odbiorcami', 3, 1, 0
        UNION ALL SELECT '*|2|02', 'Rozrachunki z dostawcami', 3, 1, 0
        UNION ALL SELECT '*|2|22', 'Rozrachunki z urzędem skarbowym', 2, 0, 0
        UNION ALL SELECT '*|2|22|01', 'VAT należny', 0, 0, 0
        UNION ALL SELECT '*|2|22|02', 'VAT naliczony', 0, 0, 0
        UNION ALL SELECT '*|4', 'Koszty według rodzajów', 2, 0, 0
        UNION ALL SELECT '*|4|01', 'Zużycie materiałów i energii', 0, 0, 0
        UNION ALL SELECT '*|4|02', 'Usługi obce', 0, 0, 0
        UNION ALL SELECT '*|7', 'Przychody i koszty', 2, 0, 0
        UNION ALL SELECT '*|7|30', 'Przychody ze sprzedaży towarów', 0, 0, 0
        UNION ALL SELECT '*|9', 'Konta pozabilansowe', 2, 0, 1
        UNION ALL SELECT '*|9|76', 'Środki obce', 0, 0, 1) a;

CREATE TEMPORARY TABLE demo_plankont_dzieci AS
SELECT p.idn, COUNT(c.idn) AS n FROM plankont p
  LEFT JOIN plankont c ON c.Rok = p.Rok AND c.symbol LIKE CONCAT(p.symbol, '|%')
 WHERE p.guid LIKE '{DEMO-%' GROUP BY p.idn;
UPDATE plankont p JOIN demo_plankont_dzieci d ON d.idn = p.idn SET p.dzieci = d.n;
DROP TEMPORARY TABLE demo_plankont_dzieci;
