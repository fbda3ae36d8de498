-- The descriptive columns of an order line that the realisation dialogs
-- show: the shift number, the serial numbers' list, the limit, release and
-- substitution dates and the substitution list's number.
ALTER TABLE zmpo
  ADD COLUMN IF NOT EXISTS `nr_zmiany` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `nrseryjny_lista` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `data_dod_1` DATETIME NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `data_dod_2` DATETIME NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `data_dod_3` DATETIME NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `komentarz` VARCHAR(250) NOT NULL DEFAULT '';
ALTER TABLE zmpo_e
  ADD COLUMN IF NOT EXISTS `nr_zmiany` VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `nrseryjny_lista` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `data_dod_1` DATETIME NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `data_dod_2` DATETIME NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `data_dod_3` DATETIME NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS `komentarz` VARCHAR(250) NOT NULL DEFAULT '';

-- The partial realisation's working rows: the lines of one order offered
-- for the new document IdnOper, with the user's choice (Tag 0 chosen, any
-- other value left out) and the quantity to realise. Kept per logon
-- session in the logon schema, where the program's role holds nothing; the
-- program reads them and changes the choice and the quantity through the
-- view oppo_m (db/seed/2150), which shows a session only its own rows.
-- _zmng_Realizuj makes them, moves the chosen ones into the document's edit
-- copy (judging every quantity again against the line) and clears them.
CREATE TABLE IF NOT EXISTS @AUTH@._oppo_m (
  session_idn BIGINT NOT NULL,
  GUID VARCHAR(38) NOT NULL,
  IdnOper VARCHAR(38) NOT NULL DEFAULT '',
  GUIDZM VARCHAR(38) NOT NULL DEFAULT '',
  lp INT NOT NULL DEFAULT 0,
  Tag INT NOT NULL DEFAULT 0,
  TowrSymb VARCHAR(50) NOT NULL DEFAULT '',
  TowrNazwa VARCHAR(250) NOT NULL DEFAULT '',
  Ilosc DECIMAL(19,6) NOT NULL DEFAULT 0,
  CenaNetZRab DECIMAL(19,4) NOT NULL DEFAULT 0,
  info VARCHAR(250) NOT NULL DEFAULT '',
  info2 VARCHAR(250) NOT NULL DEFAULT '',
  info3 VARCHAR(250) NOT NULL DEFAULT '',
  info4 VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY ix_oppo_m_oper (session_idn, IdnOper)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The orders offered for a pending financial document, per logon session:
-- the key of the document each would get (IdnOper). C_Zelto_TE_Proc's
-- 'ZM->FIN.SELECT.ZM' offers them, its 'ZM->FIN.Create.Tymczasowa' makes
-- the document of an offered order under that key and takes the offer.
CREATE TABLE IF NOT EXISTS @AUTH@._zm_fin_oferta (
  session_idn BIGINT NOT NULL,
  IdnNg VARCHAR(38) NOT NULL,
  IdnOper VARCHAR(38) NOT NULL,
  PRIMARY KEY (session_idn, IdnNg)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
