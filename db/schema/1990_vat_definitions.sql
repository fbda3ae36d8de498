-- The definitions of the summary returns: from DateFrom on, which VAT
-- registers (rejestry_vat.idn, 0 none) feed each part of the return.
-- VAT-27: the registers of the part on supplies of goods (T1, T2) and of
-- the part on services (U1, U2). VAT-UE: intra-Community supplies (WDT),
-- triangular supplies (WDT_T), acquisitions (WNT), triangular
-- acquisitions (WNT_T), services (USL_UE) and the corrections' registers.
-- The definition in force for a period is the latest one from its first
-- day; without one the returns take every register's documents.
CREATE TABLE IF NOT EXISTS zelto_dekl_vat27_def (
  GUID VARCHAR(38) NOT NULL,
  DateFrom DATE NOT NULL,
  RV_id_T1 INT NOT NULL DEFAULT 0,
  RV_id_T2 INT NOT NULL DEFAULT 0,
  RV_id_U1 INT NOT NULL DEFAULT 0,
  RV_id_U2 INT NOT NULL DEFAULT 0,
  `localtime` DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_vat27_def_od (DateFrom)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS zelto_dekl_vatue_def (
  GUID VARCHAR(38) NOT NULL,
  DateFrom DATE NOT NULL,
  RV_id_WDT_1 INT NOT NULL DEFAULT 0,
  RV_id_WDT_2 INT NOT NULL DEFAULT 0,
  RV_id_WDT_T INT NOT NULL DEFAULT 0,
  RV_id_WNT_1 INT NOT NULL DEFAULT 0,
  RV_id_WNT_2 INT NOT NULL DEFAULT 0,
  RV_id_WNT_T INT NOT NULL DEFAULT 0,
  RV_id_USL_UE_1 INT NOT NULL DEFAULT 0,
  RV_id_USL_UE_2 INT NOT NULL DEFAULT 0,
  RV_id_USL_UE_3 INT NOT NULL DEFAULT 0,
  RV_id_WDT_KOR INT NOT NULL DEFAULT 0,
  RV_id_WNT_KOR INT NOT NULL DEFAULT 0,
  RV_id_USL_UE_KOR INT NOT NULL DEFAULT 0,
  `localtime` DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (GUID),
  KEY ix_zelto_dekl_vatue_def_od (DateFrom)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
