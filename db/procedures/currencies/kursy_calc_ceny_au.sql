CREATE OR REPLACE TRIGGER kursy_calc_ceny_au AFTER UPDATE ON kursy_calc FOR EACH ROW
  -- A rate moved to another currency or table: the goods register's sale
  -- prices (towary_ceny) of the currencies it left and joined are found
  -- again. A new value of the rate changes no choice.
BEGIN
  IF NOT (OLD.idn_tab_kurs <=> NEW.idn_tab_kurs AND OLD.idnwaluty2 <=> NEW.idnwaluty2
          AND OLD.idnwaluty1 <=> NEW.idnwaluty1) THEN
    IF OLD.idn_tab_kurs = 0 AND OLD.idnwaluty2 = 0 THEN
      CALL _towary_ceny_waluta(OLD.idnwaluty1);
    END IF;
    IF NEW.idn_tab_kurs = 0 AND NEW.idnwaluty2 = 0 THEN
      CALL _towary_ceny_waluta(NEW.idnwaluty1);
    END IF;
  END IF;
END
