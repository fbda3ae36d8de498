-- The legal form of each demo counterparty, as its name says: the companies
-- are not natural persons.
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System, lp) VALUES
  ('FormaPrawna', '4', 'Spółka jawna', 0, '5');
UPDATE kontrah SET forma_prawna = CASE
    WHEN nazwa LIKE '%Sp. z o.o.%' THEN 2
    WHEN nazwa LIKE '%S.A.%' THEN 3
    WHEN nazwa LIKE '%s.c.%' THEN 1
    WHEN nazwa LIKE '%Sp. j.%' THEN 4
    ELSE forma_prawna END
  WHERE GUID LIKE '{D1510000-0000-4000-8000-%' AND forma_prawna = 0;
