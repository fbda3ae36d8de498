CREATE OR REPLACE TRIGGER cennik_ceny_ai AFTER INSERT ON cennik FOR EACH ROW
  -- A new sale price in a currency with a rate becomes the register's price
  -- of its card and class (towary_ceny) when it is later than the kept one
  -- (or as late, in a lower currency), in one write; otherwise the kept
  -- price stays; no other table is read. The kept row is locked first, so
  -- writers of one card and class follow one another.
BEGIN
  DECLARE v_rate BIGINT DEFAULT 0;
  DECLARE v_held BIGINT DEFAULT 0;
  DECLARE v_waluta INT DEFAULT NULL;
  DECLARE v_do DATE DEFAULT NULL;
  IF NEW.czyzakup = 0 THEN
    SELECT COUNT(*) INTO v_rate FROM @AUTH@.towary_ceny_waluty W WHERE W.waluta = NEW.waluta LOCK IN SHARE MODE;
    IF v_rate > 0 THEN
      SELECT COUNT(*), MAX(K.waluta), MAX(K.waznoscdo) INTO v_held, v_waluta, v_do FROM @AUTH@.towary_ceny K
       WHERE K.idntowr = NEW.idntowr AND K.klasa = NEW.klasa FOR UPDATE;
      IF v_held = 0 OR (NEW.waznoscdo IS NOT NULL AND (v_do IS NULL OR NEW.waznoscdo > v_do))
         OR (NEW.waznoscdo <=> v_do AND NEW.waluta < v_waluta) THEN
        INSERT INTO @AUTH@.towary_ceny (idntowr, klasa, waluta, cena, waznoscdo)
          VALUES (NEW.idntowr, NEW.klasa, NEW.waluta, NEW.cena, NEW.waznoscdo)
          ON DUPLICATE KEY UPDATE waluta = NEW.waluta, cena = NEW.cena, waznoscdo = NEW.waznoscdo;
      END IF;
    END IF;
  END IF;
END
