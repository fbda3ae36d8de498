-- The right key of the order editors: selling below the purchase or
-- minimum price on a customer's order (refused unless a user's level
-- allows it).
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('Zelto_SprzedPonizejCenyZakupLubCenyMin', 0, 'Sprzedaż w zamówieniach poniżej ceny zakupu lub ceny minimalnej',
   'Zabroniona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona', 0);
