CREATE OR REPLACE TRIGGER cennik_ceny_au AFTER UPDATE ON cennik FOR EACH ROW
  -- A sale price changed in what the register shows of it, or moved to
  -- another card, class or kind: the register's price of the card and class
  -- it left and of those it joined is found again (towary_ceny). A new
  -- amount alone changes no choice: the kept row takes it when it is this
  -- price, in one write (a price list repriced in bulk reads no other row).
BEGIN
  IF (OLD.czyzakup = 0 OR NEW.czyzakup = 0)
     AND NOT (OLD.idntowr <=> NEW.idntowr AND OLD.czyzakup <=> NEW.czyzakup AND OLD.klasa <=> NEW.klasa
              AND OLD.waluta <=> NEW.waluta AND OLD.cena <=> NEW.cena AND OLD.waznoscdo <=> NEW.waznoscdo) THEN
    IF BINARY OLD.idntowr = BINARY NEW.idntowr AND OLD.czyzakup = 0 AND NEW.czyzakup = 0 AND OLD.klasa = NEW.klasa
       AND OLD.waluta = NEW.waluta AND OLD.waznoscdo <=> NEW.waznoscdo THEN
      UPDATE @AUTH@.towary_ceny SET cena = NEW.cena
       WHERE idntowr = NEW.idntowr AND klasa = NEW.klasa AND waluta = NEW.waluta;
    ELSE
      IF OLD.czyzakup = 0 THEN
        CALL _towary_cena_refresh(OLD.idntowr, OLD.klasa);
      END IF;
      IF NEW.czyzakup = 0 AND NOT (OLD.czyzakup = 0 AND OLD.idntowr <=> NEW.idntowr AND OLD.klasa <=> NEW.klasa) THEN
        CALL _towary_cena_refresh(NEW.idntowr, NEW.klasa);
      END IF;
    END IF;
  END IF;
END
