-- The right keys of the goods turnover: purchase prices and values, the
-- profit columns, and whether purchase documents are listed at all (listed
-- unless a user's level says otherwise).
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('GlobWidocznoscCenZakupu', 0, 'Ceny i wartości dokumentów zakupu w obrotach towaru', 'Niewidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne', NULL),
  ('Pole_Zysk_visible', 0, 'Zysk, marża i wartości magazynowe w obrotach towaru', 'Niewidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne', NULL),
  ('Kartoteka_obrotow_zakupy_widoczne', 0, 'Dokumenty zakupu w obrotach towaru', 'Niewidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne', 1);
