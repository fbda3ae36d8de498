-- Counterparties area: what the register, the edit card and the duplicate
-- checks need of kontrah beyond its columns, and the counterparty's order
-- statistics.
--
-- localtime is each row's last change: the register re-reads only the rows
-- changed since its last read. The duplicate check of the address compares
-- street, postal code and town one by one (an empty part never matches), on
-- the index kontrah_adres; the other checks use the indexes of symbol, name
-- and NIP.
ALTER TABLE kontrah
  ADD COLUMN IF NOT EXISTS `localtime` TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  ADD INDEX IF NOT EXISTS kontrah_localtime (`localtime`),
  ADD INDEX IF NOT EXISTS kontrah_adres (`NazwaMiasta`, `ulica`, `zipcode`),
  ADD INDEX IF NOT EXISTS kontrah_ugrpGUID (`ugrpGUID`);

-- The register joins towns by name.
ALTER TABLE Miasta ADD INDEX IF NOT EXISTS ix_Miasta_NazwaMiasta (NazwaMiasta);

-- Order statistics and further settings of a counterparty, one row per
-- counterparty (KontrGUID). zam_prev_date, zam_interval (days) and
-- zam_next_date are recomputed by zelto_kontrah_info_tools after every save
-- of the card.
CREATE TABLE IF NOT EXISTS zelto_kontrah_info (
  KontrGUID VARCHAR(38) NOT NULL,
  zam_prev_date DATE NULL,
  zam_interval INT NOT NULL DEFAULT 0,
  zam_next_date DATE NULL,
  zam_inactive INT NOT NULL DEFAULT 0,
  KreujOsobnyDocDlaKazdegoOryg INT NOT NULL DEFAULT 0,
  druk_KP_z_WZ_FV INT NOT NULL DEFAULT 0,
  kor_interval INT NOT NULL DEFAULT 0,
  prom_data_start DATE NULL,
  prom_interval INT NOT NULL DEFAULT 0,
  prom_dsb INT NOT NULL DEFAULT 0,
  validvat_date DATE NULL,
  PRIMARY KEY (KontrGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
