-- Value lists of every area: primary dictionaries (one definition row, any
-- number of value rows, addressed by the definition's text key), the
-- category columns (names are definitions with IsCatCol = 1, values in
-- katcols), the tree dictionaries with their "|" paths, the categories of
-- records and their links, and the branches of counterparties.

CREATE TABLE IF NOT EXISTS slowniki_pierwotne_def (
  GUID VARCHAR(38) NOT NULL,
  Nazwa VARCHAR(250) NOT NULL DEFAULT '',
  Kategorie TEXT NULL,
  Jednostka INT NOT NULL DEFAULT 0,
  Unvisible INT NOT NULL DEFAULT 0,
  IntVarType INT NOT NULL DEFAULT 0,
  IsCatCol INT NOT NULL DEFAULT 0,
  Typ INT NOT NULL DEFAULT 0,
  ColNr INT NOT NULL DEFAULT 0,
  uniqueValue INT NOT NULL DEFAULT 0,
  param1 VARCHAR(255) NOT NULL DEFAULT '',
  param2 VARCHAR(255) NOT NULL DEFAULT '',
  param3 VARCHAR(255) NOT NULL DEFAULT '',
  param4 VARCHAR(255) NOT NULL DEFAULT '',
  param5 VARCHAR(255) NOT NULL DEFAULT '',
  Opis VARCHAR(200) NOT NULL DEFAULT '',
  alocaltime TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (GUID),
  KEY ix_slowniki_pierwotne_def_catcol (IsCatCol, Typ, ColNr),
  KEY ix_slowniki_pierwotne_def_alocaltime (alocaltime)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS slowniki_pierwotne (
  Slownik_GUID VARCHAR(38) NOT NULL,
  Value VARCHAR(250) NOT NULL DEFAULT '',
  DisplayValue VARCHAR(250) NOT NULL DEFAULT '',
  MasterKey VARCHAR(38) NOT NULL DEFAULT '',
  System INT NOT NULL DEFAULT 0,
  ParamExtra VARCHAR(50) NOT NULL DEFAULT '',
  lp VARCHAR(50) NOT NULL DEFAULT '',
  param1 VARCHAR(255) NOT NULL DEFAULT '',
  param2 VARCHAR(255) NOT NULL DEFAULT '',
  param3 VARCHAR(255) NOT NULL DEFAULT '',
  param4 VARCHAR(255) NOT NULL DEFAULT '',
  param5 VARCHAR(255) NOT NULL DEFAULT '',
  poziom_upr INT NOT NULL DEFAULT 0,
  PRIMARY KEY (Slownik_GUID, Value),
  KEY ix_slowniki_pierwotne_display (Slownik_GUID, DisplayValue)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Values of the category columns: typ is the record type, colnr the 1-based
-- column, klucz what records store in katcol<i>; rok 0 is valid in every
-- year, another value in that fiscal year only.
CREATE TABLE IF NOT EXISTS katcols (
  typ INT NOT NULL,
  colnr INT NOT NULL,
  klucz INT NOT NULL,
  valuex VARCHAR(50) NOT NULL DEFAULT '',
  descr VARCHAR(255) NOT NULL DEFAULT '',
  nieaktywna INT NOT NULL DEFAULT 0,
  rok INT NOT NULL DEFAULT 0,
  kontofk VARCHAR(38) NOT NULL DEFAULT '',
  param1 VARCHAR(255) NOT NULL DEFAULT '',
  param2 VARCHAR(255) NOT NULL DEFAULT '',
  param3 VARCHAR(255) NOT NULL DEFAULT '',
  param4 VARCHAR(255) NOT NULL DEFAULT '',
  param5 VARCHAR(255) NOT NULL DEFAULT '',
  alocaltime TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  guidlink VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (typ, colnr, klucz, rok),
  KEY ix_katcols_lookup (typ, colnr, nieaktywna, rok, valuex),
  KEY ix_katcols_rok (rok),
  KEY ix_katcols_alocaltime (alocaltime)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The five category columns of counterparties (record type 0), joined by
-- the registers on katcol0 .. katcol4.
CREATE OR REPLACE VIEW v_kkn0 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 0 AND colnr = 1;
CREATE OR REPLACE VIEW v_kkn1 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 0 AND colnr = 2;
CREATE OR REPLACE VIEW v_kkn2 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 0 AND colnr = 3;
CREATE OR REPLACE VIEW v_kkn3 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 0 AND colnr = 4;
CREATE OR REPLACE VIEW v_kkn4 AS
  SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 0 AND colnr = 5;

-- Tree dictionaries: several trees told apart by Id (300 goods
-- classification, 400 counterparty categories, 600 branches). Symbol is the
-- whole path of names joined with "|".
CREATE TABLE IF NOT EXISTS TreeDict (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  Id INT NOT NULL DEFAULT 0,
  Symbol VARCHAR(150) NOT NULL DEFAULT '',
  subsymbol VARCHAR(40) NOT NULL DEFAULT '',
  parentGUID VARCHAR(38) NOT NULL DEFAULT '',
  sort TEXT NULL,
  Status INT NOT NULL DEFAULT 0,
  Opis VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  UNIQUE KEY ux_treedict_guid (GUID),
  KEY ix_treedict_symbol (Id, Symbol),
  KEY ix_treedict_parent (Id, parentGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Categories: one hierarchy per kind (Rodzaj_Kat); "ALL" is the parent of
-- every top-level category. Path is kept by the program.
CREATE TABLE IF NOT EXISTS kategorie_def (
  GUID VARCHAR(38) NOT NULL,
  ParentGUID VARCHAR(38) NOT NULL DEFAULT 'ALL',
  Symbol VARCHAR(150) NOT NULL DEFAULT '',
  Nazwa VARCHAR(250) NOT NULL DEFAULT '',
  Path VARCHAR(250) NOT NULL DEFAULT '',
  Rodzaj_Kat VARCHAR(38) NOT NULL DEFAULT '',
  LocaleTime TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (GUID),
  KEY ix_kategorie_def_kind (Rodzaj_Kat, ParentGUID),
  KEY ix_kategorie_def_parent (ParentGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS kategorie_links (
  GUID_Link VARCHAR(38) NOT NULL,
  GUID_Kat VARCHAR(38) NOT NULL,
  PRIMARY KEY (GUID_Link, GUID_Kat),
  KEY ix_kategorie_links_kat (GUID_Kat)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The branches of a counterparty: paths of tree 600 with a share in percent.
CREATE TABLE IF NOT EXISTS kontrah_branze (
  idn INT NOT NULL AUTO_INCREMENT,
  kontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  treenode VARCHAR(150) NOT NULL DEFAULT '',
  procent FLOAT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_kontrah_branze_kontr (kontrGUID),
  KEY ix_kontrah_branze_treenode (treenode),
  CONSTRAINT ck_kontrah_branze_procent CHECK (procent >= 0 AND procent <= 100)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
