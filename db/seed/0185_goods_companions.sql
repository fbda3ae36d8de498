-- The right keys of goods cards and their prices, so that the server's
-- checks (the copy of a card) see the levels the program gives them.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('towrng|poziom', 0, 'Kartoteka towarów i usług', 'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie'),
  ('cennik|cenyzakupu', 0, 'Ceny zakupu w cennikach', 'Niewidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne'),
  ('Towary_dolny_panel_widoczne_wszystkie_magazyny', 0, 'Stany towaru we wszystkich magazynach', 'Tylko magazyny użytkownika\r\nWszystkie magazyny\r\nWszystkie magazyny\r\nWszystkie magazyny\r\nWszystkie magazyny\r\nWszystkie magazyny');
