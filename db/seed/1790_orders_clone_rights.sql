-- The rights key of making a customer's order from an offer in the orders
-- register ("Kreuj zamówienie z oferty").
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList, poziom_domyslny) VALUES
  ('ZM_TWORZ_ZAM_Z_OFERTY', 0, 'Tworzenie zamówienia z oferty w rejestrze zamówień', 'Brak\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona\r\nDozwolona', 1);
