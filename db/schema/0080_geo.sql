-- Geographic addresses: the national register of territorial division
-- (voivodeships, counties, communes), its localities and streets, the
-- postal codes, the countries and the addresses of objects.
--
-- Register rows carry the register's own identifiers as keys ("W22",
-- "P2261", "G2261011", the 7-digit locality identifier, the locality and
-- street identifiers joined), so that a second import of the same files
-- finds the rows it made. Localities and streets typed by users (foreign
-- addresses) get GUIDs. Every name is searched by prefix through an index
-- in the database's collation.
--
-- A re-import makes the register equal its files: a locality or street the
-- new file no longer holds is removed, or, while an address still points at
-- it, kept with Wycofana = 1 (the address keeps composing; no search offers
-- it any more).

CREATE TABLE IF NOT EXISTS geo_kelt_woj (
  ID VARCHAR(38) NOT NULL,
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  GUS_WOJ CHAR(2) NOT NULL DEFAULT '',
  Stan_Na DATE NULL,
  PRIMARY KEY (ID),
  KEY ix_geo_woj_nazwa (Nazwa)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS geo_kelt_pow (
  ID VARCHAR(38) NOT NULL,
  ID_WOJ VARCHAR(38) NOT NULL DEFAULT '',
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  Nazwa_Dod VARCHAR(100) NOT NULL DEFAULT '',
  Typ_Pow VARCHAR(20) NOT NULL DEFAULT '',
  GUS_WOJ CHAR(2) NOT NULL DEFAULT '',
  GUS_POW CHAR(2) NOT NULL DEFAULT '',
  Stan_Na DATE NULL,
  PRIMARY KEY (ID),
  KEY ix_geo_pow_woj (ID_WOJ, Nazwa),
  KEY ix_geo_pow_nazwa (Nazwa)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS geo_kelt_gmi (
  ID VARCHAR(38) NOT NULL,
  ID_POW VARCHAR(38) NOT NULL DEFAULT '',
  ID_WOJ VARCHAR(38) NOT NULL DEFAULT '',
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  Nazwa_Dod VARCHAR(100) NOT NULL DEFAULT '',
  Typ_GMI CHAR(1) NOT NULL DEFAULT '',
  GUS_WOJ CHAR(2) NOT NULL DEFAULT '',
  GUS_POW CHAR(2) NOT NULL DEFAULT '',
  GUS_GMI CHAR(2) NOT NULL DEFAULT '',
  Stan_Na DATE NULL,
  PRIMARY KEY (ID),
  KEY ix_geo_gmi_pow (ID_POW, Nazwa),
  KEY ix_geo_gmi_nazwa (Nazwa)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Localities. ParentID is the locality this one is a part of (itself for a
-- whole locality); ParentIDMiasto is the key addresses use. Ranga orders
-- localities of one name: 0 a town, 1 a village, 2 a part of a locality.
CREATE TABLE IF NOT EXISTS geo_kelt_miejsca (
  ID VARCHAR(38) NOT NULL,
  ParentID VARCHAR(38) NOT NULL DEFAULT '',
  ParentIDMiasto VARCHAR(38) NOT NULL DEFAULT '',
  IDCountry VARCHAR(8) NOT NULL DEFAULT 'PL',
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  ID_GMI VARCHAR(38) NOT NULL DEFAULT '',
  ID_POW VARCHAR(38) NOT NULL DEFAULT '',
  ID_WOJ VARCHAR(38) NOT NULL DEFAULT '',
  RM CHAR(2) NOT NULL DEFAULT '',
  Ranga TINYINT NOT NULL DEFAULT 1,
  Stan_Na DATE NULL,
  -- The commune and county the name search shows beside the name,
  -- " (gm. ..., pow. ...)", kept by the triggers of this table and of the
  -- units, so that a keystroke reads no unit.
  Polozenie VARCHAR(220) NOT NULL DEFAULT '',
  -- 1: gone from the register's file but still used by an address.
  Wycofana TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (ID),
  -- The name search reads this index alone: the key, all it shows and
  -- whether the locality is withdrawn.
  KEY ix_geo_miejsca_nazwa_akt (IDCountry, Nazwa, Ranga, ID, Polozenie, Wycofana),
  KEY ix_geo_miejsca_gmi (ID_GMI, Nazwa),
  KEY ix_geo_miejsca_pow (ID_POW, Nazwa),
  KEY ix_geo_miejsca_woj (ID_WOJ, Nazwa),
  KEY ix_geo_miejsca_miasto (ParentIDMiasto)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Databases made before the search's index held the units' text and the
-- withdrawn mark.
ALTER TABLE geo_kelt_miejsca
  ADD COLUMN IF NOT EXISTS Polozenie VARCHAR(220) NOT NULL DEFAULT '' AFTER Stan_Na,
  ADD COLUMN IF NOT EXISTS Wycofana TINYINT NOT NULL DEFAULT 0 AFTER Polozenie,
  DROP INDEX IF EXISTS ix_geo_miejsca_nazwa,
  DROP INDEX IF EXISTS ix_geo_miejsca_szukaj,
  DROP INDEX IF EXISTS ix_geo_miejsca_nazwa_info,
  ADD INDEX IF NOT EXISTS ix_geo_miejsca_nazwa_akt (IDCountry, Nazwa, Ranga, ID, Polozenie, Wycofana);

-- Streets of a locality: the kind ("ul.", "al.", "pl." ...), the main part
-- of the name (searched) and its first part (a first name, a rank).
CREATE TABLE IF NOT EXISTS geo_kelt_adresy (
  ID VARCHAR(38) NOT NULL,
  ID_Miejsca VARCHAR(38) NOT NULL DEFAULT '',
  SYM_UL CHAR(5) NOT NULL DEFAULT '',
  Cecha VARCHAR(10) NOT NULL DEFAULT '',
  Nazwa_1 VARCHAR(100) NOT NULL DEFAULT '',
  Nazwa_2 VARCHAR(100) NOT NULL DEFAULT '',
  Stan_Na DATE NULL,
  -- The locality's name, kept by the triggers of this table and of the
  -- localities, so that the street search reads no locality.
  Miejscowosc VARCHAR(100) NOT NULL DEFAULT '',
  -- 1: gone from the register's file but still used by an address.
  Wycofana TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (ID),
  KEY ix_geo_adresy_miejsce (ID_Miejsca, Nazwa_1),
  -- The name search reads this index alone (the key, the name's parts, the
  -- locality with its name and the withdrawn mark).
  KEY ix_geo_adresy_nazwa_akt (Nazwa_1, ID, Nazwa_2, Cecha, ID_Miejsca, Miejscowosc, Wycofana)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Databases made before the search's index held the locality's name and
-- the withdrawn mark.
ALTER TABLE geo_kelt_adresy
  ADD COLUMN IF NOT EXISTS Miejscowosc VARCHAR(100) NOT NULL DEFAULT '' AFTER Stan_Na,
  ADD COLUMN IF NOT EXISTS Wycofana TINYINT NOT NULL DEFAULT 0 AFTER Miejscowosc,
  DROP INDEX IF EXISTS ix_geo_adresy_nazwa,
  DROP INDEX IF EXISTS ix_geo_adresy_szukaj,
  DROP INDEX IF EXISTS ix_geo_adresy_nazwa_info,
  ADD INDEX IF NOT EXISTS ix_geo_adresy_nazwa_akt (Nazwa_1, ID, Nazwa_2, Cecha, ID_Miejsca, Miejscowosc, Wycofana);

-- Postal codes as the post publishes them: one row per code, locality,
-- street and range of numbers, tied to the register where the names match.
-- SearchText is what the code search finds and shows.
CREATE TABLE IF NOT EXISTS geo_kelt_kody (
  ID VARCHAR(38) NOT NULL,
  ZipCode CHAR(6) NOT NULL DEFAULT '',
  Miejscowosc VARCHAR(100) NOT NULL DEFAULT '',
  Ulica VARCHAR(200) NOT NULL DEFAULT '',
  Numery VARCHAR(200) NOT NULL DEFAULT '',
  Gmina VARCHAR(100) NOT NULL DEFAULT '',
  Powiat VARCHAR(100) NOT NULL DEFAULT '',
  Wojewodztwo VARCHAR(100) NOT NULL DEFAULT '',
  ID_Miejsca VARCHAR(38) NOT NULL DEFAULT '',
  ID_Adr VARCHAR(38) NOT NULL DEFAULT '',
  SearchText VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (ID),
  KEY ix_geo_kody_search (SearchText),
  KEY ix_geo_kody_miejscowosc (Miejscowosc),
  KEY ix_geo_kody_miejsce (ID_Miejsca, ID_Adr),
  KEY ix_geo_kody_adr (ID_Adr)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Countries: the company data's dictionary, with the ISO code and the flag.
ALTER TABLE Kraje
  ADD COLUMN IF NOT EXISTS CodeISO CHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Flag BLOB NULL,
  ADD INDEX IF NOT EXISTS ix_kraje_nazwa (NAZWA);

-- The address types an object of a table may have (the "ADR_TYPE" values).
CREATE TABLE IF NOT EXISTS geo_kelt_adr_typ (
  objTable VARCHAR(38) NOT NULL,
  `Value` VARCHAR(10) NOT NULL,
  DisplayValue VARCHAR(100) NOT NULL DEFAULT '',
  Kolejnosc INT NOT NULL DEFAULT 0,
  PRIMARY KEY (objTable, `Value`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One address of an object (a counterparty, a location); Adres is the
-- composed address, kept by the server.
CREATE TABLE IF NOT EXISTS geo_kelt_adr_link (
  GUID VARCHAR(38) NOT NULL,
  objGUID VARCHAR(38) NOT NULL DEFAULT '',
  objTable VARCHAR(38) NOT NULL DEFAULT '',
  geo_kelt_miejsca_ID VARCHAR(38) NOT NULL DEFAULT '',
  geo_kelt_adresy_ID VARCHAR(38) NOT NULL DEFAULT '',
  NrPos VARCHAR(20) NOT NULL DEFAULT '',
  NrLoc VARCHAR(20) NOT NULL DEFAULT '',
  ZipCode VARCHAR(10) NOT NULL DEFAULT '',
  Post_ID VARCHAR(38) NOT NULL DEFAULT '',
  AdrDescr VARCHAR(100) NOT NULL DEFAULT '',
  ulica_not_GUS VARCHAR(200) NOT NULL DEFAULT '',
  IDCountry VARCHAR(8) NOT NULL DEFAULT 'PL',
  AdrTyp VARCHAR(100) NOT NULL DEFAULT '',
  longitude DECIMAL(18,6) NOT NULL DEFAULT 0,
  latitude DECIMAL(18,6) NOT NULL DEFAULT 0,
  geo_accuracy FLOAT NOT NULL DEFAULT 0,
  Adres VARCHAR(500) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY ix_geo_adr_link_obj (objGUID, objTable)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Counterparties: the columns the similar search reads (the counterparties
-- area defines the table; these agree with it).
CREATE TABLE IF NOT EXISTS kontrah (
  GUID VARCHAR(38) NOT NULL,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
ALTER TABLE kontrah
  ADD COLUMN IF NOT EXISTS `symbol` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `nazwa` VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `nip` VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `deleted` INT NOT NULL DEFAULT 0,
  -- The counterparty's main address as its address rows compose it (type F
  -- first), kept by triggers, so that the similar search reads no address
  -- row per counterparty.
  ADD COLUMN IF NOT EXISTS `AdresGlowny` VARCHAR(500) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS kontrah_symbol (`symbol`),
  DROP INDEX IF EXISTS kontrah_nazwa,
  ADD INDEX IF NOT EXISTS kontrah_nazwa_symbol (`nazwa`, `symbol`),
  ADD INDEX IF NOT EXISTS kontrah_nip (`nip`);

-- A commune with its county and voivodeship, as the address frame and the
-- general dictionaries list it: the ids of the units, the full name, the
-- unit names in one text ("info") and the commune's TERYT code.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW v_geo_kelt_adm_gmi AS
  SELECT g.ID, g.Nazwa, g.Nazwa_Dod, g.Typ_GMI, g.ID_POW, p.Nazwa AS Pow_Str, g.ID_WOJ, w.Nazwa AS Woj_Str,
         g.GUS_WOJ, g.GUS_POW, g.GUS_GMI, g.Stan_Na,
         g.ID_POW AS Pow_ID, g.ID_WOJ AS Woj_ID,
         CONCAT_WS(' ', g.Nazwa, NULLIF(g.Nazwa_Dod, '')) AS pelna_nazwa,
         CONCAT_WS(', ', CONCAT('pow. ', p.Nazwa), CONCAT('woj. ', w.Nazwa)) AS info,
         CONCAT(g.GUS_WOJ, g.GUS_POW, g.GUS_GMI, g.Typ_GMI) AS GUS_KodTeryt
    FROM geo_kelt_gmi g
    LEFT JOIN geo_kelt_pow p ON p.ID = g.ID_POW
    LEFT JOIN geo_kelt_woj w ON w.ID = g.ID_WOJ;

-- A locality with the names of its units, its kind (gus_rm), the full name
-- and the unit names in one text ("info").
CREATE OR REPLACE SQL SECURITY INVOKER VIEW v_geo_kelt_miejsca AS
  SELECT m.ID, m.ParentID, m.ParentIDMiasto, m.IDCountry, m.Nazwa, m.RM, m.Ranga,
         m.ID_GMI, g.Nazwa AS Gmi_Str, m.ID_POW, p.Nazwa AS Pow_Str, m.ID_WOJ, w.Nazwa AS Woj_Str, m.Stan_Na,
         m.ID_POW AS Pow_ID, m.ID_WOJ AS Woj_ID, m.RM AS gus_rm,
         CONCAT(m.Nazwa, ' (gm. ', IFNULL(g.Nazwa, ''), ')') AS Nazwa_Pelna,
         CONCAT_WS(', ', CONCAT('gm. ', g.Nazwa), CONCAT('pow. ', p.Nazwa), CONCAT('woj. ', w.Nazwa)) AS info
    FROM geo_kelt_miejsca m
    LEFT JOIN geo_kelt_gmi g ON g.ID = m.ID_GMI
    LEFT JOIN geo_kelt_pow p ON p.ID = m.ID_POW
    LEFT JOIN geo_kelt_woj w ON w.ID = m.ID_WOJ;
