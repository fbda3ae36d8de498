CREATE OR REPLACE TRIGGER kursy_calc_ceny_ai AFTER INSERT ON kursy_calc FOR EACH ROW
  -- A currency got a rate of the default table in the base currency: its
  -- sale prices count for the goods register (towary_ceny).
BEGIN
  IF NEW.idn_tab_kurs = 0 AND NEW.idnwaluty2 = 0 THEN
    CALL _towary_ceny_waluta(NEW.idnwaluty1);
  END IF;
END
