-- The inserts of counterparties and contacts keep the kept lists and the
-- search rows in one trigger each (kontrah_listy_szukaj_ai,
-- kontakty_listy_szukaj_ai): a database made while each had two drops the
-- two. The contacts' triggers of the persons' e-mail lists went into
-- kontakty_bi and kontakty_listy_szukaj_ai too.
DROP TRIGGER IF EXISTS kontrah_listy_ai;
DROP TRIGGER IF EXISTS kontrah_szukaj_ai;
DROP TRIGGER IF EXISTS kontakty_listy_ai;
DROP TRIGGER IF EXISTS kontakty_szukaj_ai;
DROP TRIGGER IF EXISTS kontakty_maile_bi;
DROP TRIGGER IF EXISTS kontakty_maile_ai;
