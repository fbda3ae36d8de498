-- The rows of a VAT-27 (the domestic summary of supplies whose buyer
-- settles the tax): one per part and buyer, worked out by the server from
-- the period's documents (e_dekl_vat27_tools); a correction marks the rows
-- whose data changed (zmiana).
CREATE TABLE IF NOT EXISTS zelto_dekl_vat27_poz (
  GUID VARCHAR(38) NOT NULL,
  deklGUID VARCHAR(38) NOT NULL DEFAULT '',
  grupa INT NOT NULL DEFAULT 1,
  kontrNazwa VARCHAR(200) NOT NULL DEFAULT '',
  kontrNIP VARCHAR(20) NOT NULL DEFAULT '',
  kwota DECIMAL(15,2) NOT NULL DEFAULT 0,
  zmiana INT NOT NULL DEFAULT 0,
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_vat27_poz (deklGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One undeleted first filing per period (stations making one at once meet
-- on this key).
ALTER TABLE zelto_dekl_vat27
  ADD COLUMN IF NOT EXISTS pierwsza TINYINT AS (IF(CelZlozenia = 1 AND deleted = 0, 1, NULL)) PERSISTENT,
  ADD UNIQUE KEY IF NOT EXISTS ux_zelto_dekl_vat27_pierwsza (rok, miesiac, pierwsza);
