-- The unit converter a position's quantity was counted through ("Przelicz
-- ilość" of the positions editor): the converter's GUID (przeliczniki),
-- beside its factor (przelicznik) and the numerator and denominator the
-- quantity took (ilosc_L_do_przeliczen, ilosc_M_do_przeliczen). The older
-- number id_przelicznika cannot hold a converter's key and stays unused.
-- The edit copy's positions take it over with every column of oppo.
ALTER TABLE oppo
  ADD COLUMN IF NOT EXISTS `przelicznik_GUID` VARCHAR(38) NOT NULL DEFAULT '';
ALTER TABLE oppo_e
  ADD COLUMN IF NOT EXISTS `przelicznik_GUID` VARCHAR(38) NOT NULL DEFAULT '';
