-- The server's edit copy of a trade document. The copy's header, positions,
-- instances, correction rows and VAT table live in the *_e tables while the
-- document is edited; the program writes them through its shells and the
-- edit-copy procedures, and only the procedure that applies the copy writes
-- opng and oppo. The header and the positions carry every column of opng and
-- oppo (the loader adds a column that a later file gives opng or oppo,
-- _ng_e_tables_sync); the copy is keyed by the document's GUID.
CREATE TABLE IF NOT EXISTS opng_e LIKE opng;
ALTER TABLE opng_e
  ADD COLUMN IF NOT EXISTS `ExtFlags` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `ExtFlags_Inf` TEXT NULL;

-- Positions: IdnOper_e is the GUID of the edited document, IdnOper the GUID
-- of the document a position belongs to (a warehouse document attached to an
-- invoice keeps its own), IdnWZ the GUID of the invoice a warehouse
-- document's position is attached to. ng_e_dirty marks a position whose
-- calculator inputs changed since its last recalculation; e_vat_id .. e_netwal
-- are what the position has added to the VAT table's sums, and
-- ng_e_vat_dirty marks a position whose values differ from them, so a post
-- moves the sums by the changed positions only.
CREATE TABLE IF NOT EXISTS oppo_e LIKE oppo;
ALTER TABLE oppo_e
  ADD COLUMN IF NOT EXISTS `IdnOper_e` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `ExtFlags` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `ExtFlags_Inf` TEXT NULL,
  ADD COLUMN IF NOT EXISTS `ng_e_dirty` TINYINT NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS `ng_e_vat_dirty` TINYINT NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS `e_vat_id` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `e_net` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `e_vat` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `e_brt` DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `e_netwal` DECIMAL(19,4) NOT NULL DEFAULT 0,
  DROP COLUMN IF EXISTS `c_valid_err`,
  DROP COLUMN IF EXISTS `c_valid_msg`;
ALTER TABLE oppo_e
  MODIFY COLUMN `idnoper` VARCHAR(38) NOT NULL DEFAULT '',
  MODIFY COLUMN `IdnWZ` VARCHAR(38) NOT NULL DEFAULT '';
CREATE INDEX IF NOT EXISTS ix_oppo_e_oper_e ON oppo_e (IdnOper_e, lp);
CREATE INDEX IF NOT EXISTS ix_oppo_e_oper ON oppo_e (idnoper);
CREATE INDEX IF NOT EXISTS ix_oppo_e_dirty ON oppo_e (IdnOper_e, ng_e_dirty);
CREATE INDEX IF NOT EXISTS ix_oppo_e_vat_dirty ON oppo_e (IdnOper_e, ng_e_vat_dirty);
CREATE INDEX IF NOT EXISTS ix_oppo_e_wz ON oppo_e (IdnWZ);

-- Serial-item instances of the copy's positions.
CREATE TABLE IF NOT EXISTS oppo_instancje_e (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  IdnOper_e VARCHAR(38) NOT NULL DEFAULT '',
  GUID_oppo VARCHAR(38) NOT NULL DEFAULT '',
  GUID_Instancji VARCHAR(38) NOT NULL DEFAULT '',
  OsobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  deleted TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_oppo_instancje_e_guid (GUID),
  KEY ix_oppo_instancje_e_doc (IdnOper_e),
  KEY ix_oppo_instancje_e_oppo (GUID_oppo)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Correction rows: per value what it is (j_), what it was (b_) and the
-- difference (d_); GUID_orig the corrected position, b_grp_GUID its group.
CREATE TABLE IF NOT EXISTS oppo_corr_e (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  IdnOper_corr VARCHAR(38) NOT NULL DEFAULT '',
  GUID_orig VARCHAR(38) NOT NULL DEFAULT '',
  b_grp_GUID VARCHAR(38) NOT NULL DEFAULT '',
  IdnTowr VARCHAR(38) NOT NULL DEFAULT '',
  towrsymb VARCHAR(50) NOT NULL DEFAULT '',
  towrnazwa VARCHAR(250) NOT NULL DEFAULT '',
  j_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0, b_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0, d_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  j_cenanet DECIMAL(19,4) NOT NULL DEFAULT 0, b_cenanet DECIMAL(19,4) NOT NULL DEFAULT 0, d_cenanet DECIMAL(19,4) NOT NULL DEFAULT 0,
  j_rabat DECIMAL(19,4) NOT NULL DEFAULT 0, b_rabat DECIMAL(19,4) NOT NULL DEFAULT 0, d_rabat DECIMAL(19,4) NOT NULL DEFAULT 0,
  j_idnvat INT NOT NULL DEFAULT 0, b_idnvat INT NOT NULL DEFAULT 0,
  j_wartnet DECIMAL(19,4) NOT NULL DEFAULT 0, b_wartnet DECIMAL(19,4) NOT NULL DEFAULT 0, d_wartnet DECIMAL(19,4) NOT NULL DEFAULT 0,
  j_wartvat DECIMAL(19,4) NOT NULL DEFAULT 0, b_wartvat DECIMAL(19,4) NOT NULL DEFAULT 0, d_wartvat DECIMAL(19,4) NOT NULL DEFAULT 0,
  j_wartbrt DECIMAL(19,4) NOT NULL DEFAULT 0, b_wartbrt DECIMAL(19,4) NOT NULL DEFAULT 0, d_wartbrt DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_oppo_corr_e_guid (GUID),
  KEY ix_oppo_corr_e_doc (IdnOper_corr)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The copy's VAT table: one row per rate id, with the header's VAT-table
-- column (bucket), the sums of the positions (kept by the positions'
-- triggers as they change, so a post recomputes one rate, not the whole
-- document) and the row the rules complete from them.
CREATE TABLE IF NOT EXISTS opng_vat_e (
  idn INT NOT NULL AUTO_INCREMENT,
  IdnOper_e VARCHAR(38) NOT NULL DEFAULT '',
  idnvat INT NOT NULL DEFAULT 0,
  bucket INT NOT NULL DEFAULT 0,
  sum_netto DECIMAL(19,4) NOT NULL DEFAULT 0,
  sum_vat DECIMAL(19,4) NOT NULL DEFAULT 0,
  sum_brutto DECIMAL(19,4) NOT NULL DEFAULT 0,
  sum_nettowal DECIMAL(19,4) NOT NULL DEFAULT 0,
  stawka DECIMAL(19,4) NOT NULL DEFAULT 0,
  netto DECIMAL(19,4) NOT NULL DEFAULT 0,
  vat DECIMAL(19,4) NOT NULL DEFAULT 0,
  brutto DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_opng_vat_e (IdnOper_e, idnvat)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The new-document record of the wizard, one row per document GUID.
CREATE TABLE IF NOT EXISTS ng_e_rec (
  GUID VARCHAR(38) NOT NULL,
  handle_oper VARCHAR(20) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT -1,
  rodzaj_typ INT NOT NULL DEFAULT 0,
  OpTyp INT NOT NULL DEFAULT -1,
  i_kontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  i_waluta INT NOT NULL DEFAULT -1,
  i_magazyn1_kasa INT NOT NULL DEFAULT -1,
  i_magazyn2 INT NOT NULL DEFAULT -1,
  i_fvrudowz INT NOT NULL DEFAULT 0,
  i_tymczasowa INT NOT NULL DEFAULT 0,
  korekta INT NOT NULL DEFAULT -1,
  source_GUID VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Whose each copy is: the logon session that started it (the connection's
-- logged session in this server run), its person, the mode and the time. In
-- the logon schema, where the program's role holds nothing: only the
-- edit-copy procedures change it, and the copy tables' triggers let no one
-- but the owning session write a copy.
CREATE TABLE IF NOT EXISTS @AUTH@._ng_e_copies (
  GUID VARCHAR(38) NOT NULL,
  session_idn BIGINT NOT NULL,
  osobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  login VARCHAR(64) NOT NULL DEFAULT '',
  handle_oper VARCHAR(20) NOT NULL DEFAULT '',
  need_update TINYINT NOT NULL DEFAULT 0,
  started_at DATETIME NOT NULL,
  PRIMARY KEY (GUID),
  KEY ix_ng_e_copies_session (session_idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- (The connections that proved they own a copy: 0560_edit_copy_save.sql.)

-- The message rows the procedures leave for the client, per session,
-- document and event; reading them (_ng_e_rec_msg_select) takes them away.
CREATE TABLE IF NOT EXISTS @AUTH@._ng_e_msg (
  idn BIGINT NOT NULL AUTO_INCREMENT,
  session_idn BIGINT NOT NULL,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  event VARCHAR(30) NOT NULL DEFAULT '',
  Effect VARCHAR(20) NOT NULL DEFAULT '',
  MsgDlg VARCHAR(20) NOT NULL DEFAULT '',
  msg TEXT NOT NULL,
  PRIMARY KEY (idn),
  KEY ix_ng_e_msg (session_idn, GUID, event)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The stock shortages the last check of a copy found, per logon session
-- (oper_Delta_Tools): goods, warehouse, stock before and after the copy,
-- the difference and whether the shortage blocks the apply.
CREATE TABLE IF NOT EXISTS @AUTH@._ng_e_braki (
  idn BIGINT NOT NULL AUTO_INCREMENT,
  session_idn BIGINT NOT NULL,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  IdnTowr VARCHAR(38) NOT NULL DEFAULT '',
  Magazyn INT NOT NULL DEFAULT 0,
  iloscPre DECIMAL(19,4) NOT NULL DEFAULT 0,
  Ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  ilosc_delta DECIMAL(19,4) NOT NULL DEFAULT 0,
  Blokuj TINYINT NOT NULL DEFAULT 1,
  PRIMARY KEY (idn),
  KEY ix_ng_e_braki (session_idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
