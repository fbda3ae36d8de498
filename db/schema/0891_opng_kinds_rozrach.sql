-- The settlement side of each built-in kind (0 none, 1 receivable, 2 its
-- correction, 3 payable, 4 its correction, 5 money received, 6 money paid,
-- 7 and 8 corrections of repayments), as the program's kinds table holds
-- it: the server derives a document's settlement group and debit side from
-- it (_rozrach_strona).
ALTER TABLE @AUTH@._opng_kinds ADD COLUMN IF NOT EXISTS strona_rozrach INT NOT NULL DEFAULT 0;
UPDATE @AUTH@._opng_kinds SET strona_rozrach = 0;
UPDATE @AUTH@._opng_kinds k JOIN (SELECT -1 AS rodzaj, 0 AS strona UNION ALL VALUES (0, 1), (1, 1), (2, 1), (3, 2), (4, 2), (5, 3), (6, 3), (7, 4), (8, 4), (20, 5), (21, 6), (23, 3), (24, 3), (25, 4), (26, 4), (29, 1), (30, 1), (31, 2), (32, 2), (36, 5), (37, 6), (43, 1), (44, 3), (45, 1), (48, 2), (49, 4), (50, 1), (55, 5), (56, 6), (62, 3), (69, 1), (75, 3), (78, 4), (80, 1), (81, 3), (82, 3), (83, 1), (84, 2), (85, 2), (86, 4), (88, 7), (89, 8), (90, 2), (92, 1), (104, 3), (105, 2)) s ON s.rodzaj = k.rodzaj
   SET k.strona_rozrach = s.strona;
