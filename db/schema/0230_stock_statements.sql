-- What the current-stock and price-list statements read beyond the goods,
-- stock rows and order positions: the currency symbol beside its current
-- rate, the product symbol of a document header (a filter of the movement
-- statements), and the open order positions of a goods item by kind and
-- date (the nearest delivery date of the current stock).
ALTER TABLE kursy_calc
  ADD COLUMN IF NOT EXISTS `symbol1` VARCHAR(10) NOT NULL DEFAULT '';

ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `symbol_produktu` VARCHAR(20) NOT NULL DEFAULT '';

ALTER TABLE zmpo
  ADD INDEX IF NOT EXISTS ix_zmpo_towar_rodzaj_termin (idntowr, rodzaj, terminrealizacji);

-- Rates written before the symbol existed take it now (the triggers keep
-- it from then on).
UPDATE kursy_calc ku JOIN waluty w ON w.IDN = ku.idnwaluty1
  SET ku.symbol1 = w.Symbol WHERE ku.symbol1 <> w.Symbol;
