-- The demo firm groups the positions of its sales invoices (the grouping
-- page of the positions form).
UPDATE operdoc SET ZezwalajNaGrupowaniePozycji = 1 WHERE rodzaj = 1;
