-- The inserts of counterparties and contacts keep the kept lists and the
-- search rows in one trigger each (kontrah_listy_szukaj_ai,
-- kontakty_listy_szukaj_ai): a database made while each had two drops the
-- two.
DROP TRIGGER IF EXISTS kontrah_listy_ai;
DROP TRIGGER IF EXISTS kontrah_szukaj_ai;
DROP TRIGGER IF EXISTS kontakty_listy_ai;
DROP TRIGGER IF EXISTS kontakty_szukaj_ai;
