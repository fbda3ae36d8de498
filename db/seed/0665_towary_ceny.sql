-- The goods register's sale prices found again from the price list, so that
-- a database loaded before their triggers (or rows written around them)
-- shows them right; the triggers keep them from then on.
CALL _towary_ceny_waluta(NULL);
