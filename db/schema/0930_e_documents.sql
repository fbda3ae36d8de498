-- Electronic documents of the declarations. A declaration row of a
-- zelto_dekl_<kind> table is carried through generation, signing, sending
-- and its official receipt (UPO) by one e_doc_ng row tied to it by the
-- declaration's GUID; its versions (the generated text "ORYG", the signed
-- text "SIGN", the receipt "GET_RESPOND") are e_doc_po rows and its history
-- e_doc_log rows. All three are written by e_doc_tools and the XML
-- creation routines only; the program's role reads them.

-- Form definitions: one row per official form version. A declaration's
-- e_Doc_Def_ID holds its form's owner_doc_id.
CREATE TABLE IF NOT EXISTS e_doc_def (
  ID INT NOT NULL AUTO_INCREMENT,
  owner_doc_id INT NOT NULL DEFAULT 0,
  doc_id VARCHAR(40) NOT NULL DEFAULT '',
  doc_type VARCHAR(20) NOT NULL DEFAULT '',
  DateFrom DATE NULL DEFAULT NULL,
  form_ver INT NOT NULL DEFAULT 0,
  kod_systemowy VARCHAR(40) NOT NULL DEFAULT '',
  wersja_schemy VARCHAR(10) NOT NULL DEFAULT '',
  wariant INT NOT NULL DEFAULT 0,
  PRIMARY KEY (ID),
  UNIQUE KEY ux_e_doc_def_owner (owner_doc_id),
  KEY ix_e_doc_def_type (doc_type, DateFrom)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One e-document per declaration (Src_GUID). status: '' before the first
-- generation, then CREATE, SENT, CONFIRM, PDF or UPO (dictionary
-- 'eDeklaracjeStatus'). src_no is the period text the wizard's messages
-- quote, filename the file name of the disk steps (built by the server from
-- the kind and the period, never from a client's text), Respond_No the
-- gateway's reference number.
CREATE TABLE IF NOT EXISTS e_doc_ng (
  idn INT NOT NULL AUTO_INCREMENT,
  Src_GUID VARCHAR(38) NOT NULL,
  src_table VARCHAR(40) NOT NULL DEFAULT '',
  status VARCHAR(20) NOT NULL DEFAULT '',
  src_no VARCHAR(60) NOT NULL DEFAULT '',
  filename VARCHAR(120) NOT NULL DEFAULT '',
  Respond_No VARCHAR(100) NOT NULL DEFAULT '',
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  created DATETIME NULL DEFAULT NULL,
  LastUpdate DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_e_doc_ng_src (Src_GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Versions of an e-document. content holds the whole text (megabytes: a
-- signed file, a receipt) in UTF-8, so that a filed text keeps its letters.
CREATE TABLE IF NOT EXISTS e_doc_po (
  idn INT NOT NULL AUTO_INCREMENT,
  idnNg INT NOT NULL DEFAULT 0,
  `Mode` VARCHAR(20) NOT NULL DEFAULT '',
  content LONGTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL,
  local_time DATETIME NULL DEFAULT NULL,
  src_guid VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_e_doc_po_ng (idnNg, `Mode`),
  KEY ix_e_doc_po_src (src_guid, local_time)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- History of an e-document: one row per wizard step (Process; rows with an
-- empty Process are internal). descr is the server's own result ('OK' when
-- the step went through), Respond_* what the gateway answered; idnPo the
-- version the step stored or wrote out (show_related_file).
CREATE TABLE IF NOT EXISTS e_doc_log (
  idn INT NOT NULL AUTO_INCREMENT,
  idnNg INT NOT NULL DEFAULT 0,
  log_time DATETIME NULL DEFAULT NULL,
  UserGUID VARCHAR(38) NOT NULL DEFAULT '',
  `Process` VARCHAR(30) NOT NULL DEFAULT '',
  Status_Before VARCHAR(20) NOT NULL DEFAULT '',
  Respond_No VARCHAR(100) NOT NULL DEFAULT '',
  Respond_Status INT NOT NULL DEFAULT 0,
  Respond_Descr TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL,
  descr VARCHAR(500) NOT NULL DEFAULT '',
  idnPo INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_e_doc_log_ng (idnNg, log_time)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The declaration tables. Common columns: GUID, rok, miesiac (month, or the
-- quarter of a quarterly one), RodzajDekl (1 monthly, 2 quarterly),
-- CelZlozenia (1 first filing, 2 correction), DocumentID (the reference
-- number of the receipt), LastUpdate, e_Doc_Def_ID (the form), deleted,
-- przyczyna_ORD_ZU (a correction's reason), US_GUID (tax office),
-- data_wypelnienia, tel_kontakt.
CREATE TABLE IF NOT EXISTS zelto_dekl_jpkv7 (
  GUID VARCHAR(38) NOT NULL,
  rok INT NOT NULL DEFAULT 0,
  miesiac INT NOT NULL DEFAULT 0,
  RodzajDekl INT NOT NULL DEFAULT 1,
  CelZlozenia INT NOT NULL DEFAULT 1,
  rodzajkorekty INT NOT NULL DEFAULT 0,
  DocumentID VARCHAR(100) NOT NULL DEFAULT '',
  LastUpdate DATETIME NULL DEFAULT NULL,
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  przyczyna_ORD_ZU VARCHAR(240) NOT NULL DEFAULT '',
  US_GUID VARCHAR(38) NOT NULL DEFAULT '',
  data_wypelnienia DATE NULL DEFAULT NULL,
  tel_kontakt VARCHAR(20) NOT NULL DEFAULT '',
  email VARCHAR(100) NOT NULL DEFAULT '',
  -- Cells the user states: the excess carried from the last return, the
  -- cash registers' refund, a waived tax, the refund asked for and its
  -- term (P_540..P_560 chosen as '1'), the part of the refund set against
  -- other dues.
  P_39 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_49 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_50 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_52 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_53 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_54 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_540 INT NOT NULL DEFAULT 0,
  P_55 INT NOT NULL DEFAULT 0,
  P_56 INT NOT NULL DEFAULT 0,
  P_560 INT NOT NULL DEFAULT 0,
  P_57 INT NOT NULL DEFAULT 0,
  P_58 INT NOT NULL DEFAULT 0,
  P_59 INT NOT NULL DEFAULT 0,
  P_60 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_61 VARCHAR(240) NOT NULL DEFAULT '',
  P_62 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_63 INT NOT NULL DEFAULT 0,
  P_64 INT NOT NULL DEFAULT 0,
  P_65 INT NOT NULL DEFAULT 0,
  P_66 INT NOT NULL DEFAULT 0,
  P_660 INT NOT NULL DEFAULT 0,
  P_67 INT NOT NULL DEFAULT 0,
  P_68 DECIMAL(15,2) NOT NULL DEFAULT 0,
  P_69 DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_jpkv7_okres (rok, miesiac)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS zelto_dekl_vat7 (
  GUID VARCHAR(38) NOT NULL,
  rok INT NOT NULL DEFAULT 0,
  miesiac INT NOT NULL DEFAULT 0,
  RodzajDekl INT NOT NULL DEFAULT 1,
  CelZlozenia INT NOT NULL DEFAULT 1,
  DocumentID VARCHAR(100) NOT NULL DEFAULT '',
  LastUpdate DATETIME NULL DEFAULT NULL,
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  przyczyna_ORD_ZU VARCHAR(240) NOT NULL DEFAULT '',
  US_GUID VARCHAR(38) NOT NULL DEFAULT '',
  data_wypelnienia DATE NULL DEFAULT NULL,
  tel_kontakt VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_vat7_okres (rok, miesiac)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- VAT-UE: KodFormularza "VAT-UE" or "VAT-UEK" (its correction, of the
-- declaration korektaGUID); its positions in zelto_dekl_vat_ue_poz.
CREATE TABLE IF NOT EXISTS zelto_dekl_vat_ue (
  GUID VARCHAR(38) NOT NULL,
  rok INT NOT NULL DEFAULT 0,
  miesiac INT NOT NULL DEFAULT 0,
  RodzajDekl INT NOT NULL DEFAULT 1,
  CelZlozenia INT NOT NULL DEFAULT 1,
  KodFormularza VARCHAR(10) NOT NULL DEFAULT 'VAT-UE',
  korektaGUID VARCHAR(38) NOT NULL DEFAULT '',
  DocumentID VARCHAR(100) NOT NULL DEFAULT '',
  LastUpdate DATETIME NULL DEFAULT NULL,
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  przyczyna_ORD_ZU VARCHAR(240) NOT NULL DEFAULT '',
  US_GUID VARCHAR(38) NOT NULL DEFAULT '',
  data_wypelnienia DATE NULL DEFAULT NULL,
  tel_kontakt VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_vat_ue_okres (rok, miesiac)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The positions of a VAT-UE: grupa 'C' deliveries, 'D' acquisitions, 'E'
-- services; the partner's country and VAT number, the amount, and
-- typ_dostawy 1 for a triangular delivery.
CREATE TABLE IF NOT EXISTS zelto_dekl_vat_ue_poz (
  GUID VARCHAR(38) NOT NULL,
  deklGUID VARCHAR(38) NOT NULL DEFAULT '',
  grupa CHAR(1) NOT NULL DEFAULT 'C',
  kraj VARCHAR(2) NOT NULL DEFAULT '',
  nip VARCHAR(20) NOT NULL DEFAULT '',
  kwota DECIMAL(15,2) NOT NULL DEFAULT 0,
  typ_dostawy INT NOT NULL DEFAULT 0,
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_vat_ue_poz (deklGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS zelto_dekl_vat27 (
  GUID VARCHAR(38) NOT NULL,
  rok INT NOT NULL DEFAULT 0,
  miesiac INT NOT NULL DEFAULT 0,
  RodzajDekl INT NOT NULL DEFAULT 1,
  CelZlozenia INT NOT NULL DEFAULT 1,
  DocumentID VARCHAR(100) NOT NULL DEFAULT '',
  LastUpdate DATETIME NULL DEFAULT NULL,
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  przyczyna_ORD_ZU VARCHAR(240) NOT NULL DEFAULT '',
  US_GUID VARCHAR(38) NOT NULL DEFAULT '',
  data_wypelnienia DATE NULL DEFAULT NULL,
  tel_kontakt VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- CIT-8 (yearly, OdDaty..DoDaty) and its CIT-8/O attachment (deklGUID: its
-- CIT-8), CIT-ST (SposobSkladania 1 filed alone, 2 with a CIT-8).
CREATE TABLE IF NOT EXISTS zelto_dekl_cit (
  GUID VARCHAR(38) NOT NULL,
  rok INT NOT NULL DEFAULT 0,
  miesiac INT NOT NULL DEFAULT 0,
  RodzajDekl INT NOT NULL DEFAULT 0,
  CelZlozenia INT NOT NULL DEFAULT 1,
  OdDaty DATE NULL DEFAULT NULL,
  DoDaty DATE NULL DEFAULT NULL,
  C_CIT_8O INT NOT NULL DEFAULT 0,
  DocumentID VARCHAR(100) NOT NULL DEFAULT '',
  LastUpdate DATETIME NULL DEFAULT NULL,
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  przyczyna_ORD_ZU VARCHAR(240) NOT NULL DEFAULT '',
  US_GUID VARCHAR(38) NOT NULL DEFAULT '',
  data_wypelnienia DATE NULL DEFAULT NULL,
  tel_kontakt VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS zelto_dekl_cit_8o (
  GUID VARCHAR(38) NOT NULL,
  deklGUID VARCHAR(38) NOT NULL DEFAULT '',
  rok INT NOT NULL DEFAULT 0,
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  ulgi_razem DECIMAL(15,2) NOT NULL DEFAULT 0,
  LastUpdate DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_cit_8o (deklGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS zelto_dekl_cit_st (
  GUID VARCHAR(38) NOT NULL,
  rok INT NOT NULL DEFAULT 0,
  miesiac INT NOT NULL DEFAULT 0,
  RodzajDekl INT NOT NULL DEFAULT 0,
  CelZlozenia INT NOT NULL DEFAULT 1,
  SposobSkladania INT NOT NULL DEFAULT 1,
  CIT_ST_A INT NOT NULL DEFAULT 0,
  D_liczba_zatr INT NOT NULL DEFAULT 0,
  OdDaty DATE NULL DEFAULT NULL,
  DoDaty DATE NULL DEFAULT NULL,
  DocumentID VARCHAR(100) NOT NULL DEFAULT '',
  LastUpdate DATETIME NULL DEFAULT NULL,
  e_Doc_Def_ID INT NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  przyczyna_ORD_ZU VARCHAR(240) NOT NULL DEFAULT '',
  US_GUID VARCHAR(38) NOT NULL DEFAULT '',
  data_wypelnienia DATE NULL DEFAULT NULL,
  tel_kontakt VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One undeleted first filing per period: stations that make one at once
-- meet on this key (the later gets the duplicate and is told so), and no
-- lock is taken on rows that are not there.
ALTER TABLE zelto_dekl_jpkv7
  ADD COLUMN IF NOT EXISTS pierwsza TINYINT AS (IF(CelZlozenia = 1 AND deleted = 0, 1, NULL)) PERSISTENT,
  ADD UNIQUE KEY IF NOT EXISTS ux_zelto_dekl_jpkv7_pierwsza (rok, miesiac, pierwsza);
ALTER TABLE zelto_dekl_vat_ue
  ADD COLUMN IF NOT EXISTS pierwsza TINYINT AS (IF(KodFormularza = 'VAT-UE' AND deleted = 0, 1, NULL)) PERSISTENT,
  ADD UNIQUE KEY IF NOT EXISTS ux_zelto_dekl_vat_ue_pierwsza (rok, miesiac, pierwsza);
