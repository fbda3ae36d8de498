-- The cost orders' controlling parameters, flags and dates, and a
-- contract's country; the contracts' numbers as the view kontrakty (the
-- contract key's display text reads nr_kontraktu from it).
ALTER TABLE zlec
  ADD COLUMN IF NOT EXISTS `p_materialy` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_koszty_zakupu_proc` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_koszty_zakupu` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_robocizna` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_ZUS_proc` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_ZFSS_proc` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_ZUS` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_ZFSS` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_wycena_wg_kosztow` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_koszt_robocizny` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_ZUS_wg_kosztow` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_ZFSS_wg_kosztow` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_obrobka_obca` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_podroze_sluzb` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_uslugi_trans` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_uslugi_obce` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_clo` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_kooperacja` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_uslugi_spaw` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_obrobka_mech` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_odbiory` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_ubezpieczenia` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `p_cena_sprzedazy` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `ilosc_sztuk` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `data_rozpocz` DATE NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `data_sprzedazy` DATE NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `wsk_marzy_wyk` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `wsk_marzy_odch` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `RyczaltSamochodowy` TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `BilansowacZlecKoszt` TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `projektUE` TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `kraj` VARCHAR(8) NOT NULL DEFAULT '';
CREATE INDEX IF NOT EXISTS ix_zlec_kontrakt ON zlec (KontraktGUID);
-- A cost order in use is found by its documents' key.
CREATE INDEX IF NOT EXISTS ix_opng_zlecenie ON opng (zlecenieGUID);
CREATE OR REPLACE SQL SECURITY INVOKER VIEW kontrakty AS
  SELECT idn, GUID AS guid, nr_zlecenia AS nr_kontraktu, opis, kontrguid, kraj, uwagi FROM zlec WHERE Rodzaj = 1;
-- The document columns a kind's manual posting takes as the evidence date
-- and the operation date (a column of the document's header statement).
ALTER TABLE operdoc
  ADD COLUMN IF NOT EXISTS `dekr_data_dowodu` VARCHAR(30) NOT NULL DEFAULT 'datawystaw',
  ADD COLUMN IF NOT EXISTS `dekr_data_oper` VARCHAR(30) NOT NULL DEFAULT 'datawystaw';
