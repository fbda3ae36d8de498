CREATE OR REPLACE PROCEDURE _towary_cena_refresh(p_towr VARCHAR(38), p_klasa INT)
  MODIFIES SQL DATA
  -- Finds the register's sale price of one card and class again from the
  -- price list (towary_ceny): of the sale prices whose currency has a rate
  -- of the default table in the base currency, the latest validity (an
  -- empty one the oldest), the lower currency on a tie; no such price, no
  -- row. The kept row is locked first and the prices are read as committed
  -- last (a locking read), so a writer of the same card and class beside
  -- this one is waited for and counted, never overwritten.
BEGIN
  DECLARE v_found INT DEFAULT 1;
  DECLARE v_held BIGINT DEFAULT 0;
  DECLARE v_waluta INT DEFAULT NULL;
  DECLARE v_cena DOUBLE DEFAULT NULL;
  DECLARE v_do DATE DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_found = 0;
  IF p_towr IS NOT NULL AND p_klasa IS NOT NULL THEN
    SELECT COUNT(*) INTO v_held FROM @AUTH@.towary_ceny K WHERE K.idntowr = p_towr AND K.klasa = p_klasa FOR UPDATE;
    SELECT C.waluta, C.cena, C.waznoscdo INTO v_waluta, v_cena, v_do
      FROM @AUTH@.cennik C JOIN @AUTH@.towary_ceny_waluty W ON W.waluta = C.waluta
     WHERE C.idntowr = p_towr AND C.czyzakup = 0 AND C.klasa = p_klasa
     ORDER BY C.waznoscdo DESC, C.waluta LIMIT 1 LOCK IN SHARE MODE;
    IF v_found = 0 THEN
      IF v_held > 0 THEN
        DELETE FROM @AUTH@.towary_ceny WHERE idntowr = p_towr AND klasa = p_klasa;
      END IF;
    ELSE
      INSERT INTO @AUTH@.towary_ceny (idntowr, klasa, waluta, cena, waznoscdo) VALUES (p_towr, p_klasa, v_waluta, v_cena, v_do)
        ON DUPLICATE KEY UPDATE waluta = v_waluta, cena = v_cena, waznoscdo = v_do;
    END IF;
  END IF;
END
