CREATE OR REPLACE TRIGGER cennik_ceny_ad AFTER DELETE ON cennik FOR EACH ROW
  -- The register's sale price gone: the price of its card and class is
  -- found again (towary_ceny). Any other price leaves the kept one as it is.
BEGIN
  DECLARE v_kept BIGINT DEFAULT 0;
  IF OLD.czyzakup = 0 THEN
    SELECT COUNT(*) INTO v_kept FROM @AUTH@.towary_ceny K
     WHERE K.idntowr = OLD.idntowr AND K.klasa = OLD.klasa AND K.waluta = OLD.waluta FOR UPDATE;
    IF v_kept > 0 THEN
      CALL _towary_cena_refresh(OLD.idntowr, OLD.klasa);
    END IF;
  END IF;
END
