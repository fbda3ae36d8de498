CREATE OR REPLACE TRIGGER kursy_calc_ceny_ad AFTER DELETE ON kursy_calc FOR EACH ROW
  -- A currency lost its rate of the default table in the base currency: its
  -- sale prices no longer count for the goods register (towary_ceny).
BEGIN
  IF OLD.idn_tab_kurs = 0 AND OLD.idnwaluty2 = 0 THEN
    CALL _towary_ceny_waluta(OLD.idnwaluty1);
  END IF;
END
