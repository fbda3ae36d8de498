-- Demo rates of the last 60 days in the default table (0): made-up values
-- near recent levels, not quotations.
INSERT INTO kursy (idnwaluty, data, kurs, currkurs, idn_tab_kurs, numer_tab_kurs)
SELECT w.idn, CURDATE() - INTERVAL s.seq DAY,
       ROUND(w.base * (1 + 0.01 * SIN(s.seq / 5 + w.idn)), 4), 0, 0,
       CONCAT(LPAD(200 - s.seq, 3, '0'), '/A/NBP/', YEAR(CURDATE() - INTERVAL s.seq DAY))
FROM (SELECT 978 AS idn, 4.2500 AS base UNION ALL SELECT 840, 3.6500 UNION ALL SELECT 826, 4.8800
      UNION ALL SELECT 756, 4.5200 UNION ALL SELECT 203, 0.1690) w
CROSS JOIN seq_0_to_59 s
WHERE NOT EXISTS (SELECT 1 FROM kursy k WHERE k.idnwaluty = w.idn AND k.idn_tab_kurs = 0
                  AND k.data = CURDATE() - INTERVAL s.seq DAY);
