-- The counts of stock rows counted again from the cards and the stock rows,
-- so that a database loaded before their triggers (or rows written around
-- them) counts right; the triggers keep them from then on.
START TRANSACTION;
DELETE FROM @AUTH@.towary_stan_wiersze;
INSERT INTO @AUTH@.towary_stan_wiersze (idntowr, wiersze)
  SELECT k, SUM(n) FROM (SELECT GUID AS k, 0 AS n FROM TowrNg UNION ALL SELECT IdnTowr, 1 FROM TowrPo) x GROUP BY k;
COMMIT;
