-- The installation's opaque identifier, which the company-data service's
-- requests carry instead of anything about the user or the session: made
-- once, kept by every later load.
INSERT IGNORE INTO @AUTH@._db_globals (`Key`, `Value`) VALUES ('InstallationId', CONCAT('{', UUID(), '}'));

-- The counterparty card's right key, so that the server's checks of a
-- card's writes (the full company data) see the level the program gives:
-- a key the dictionary did not name left every card editable.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('kontrah|poziom', 0, 'Kartoteka kontrahentów',
   'Nieaktywna\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie', 5);
