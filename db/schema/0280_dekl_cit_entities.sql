-- Declaration entities: the donors and recipients the CIT-D attachment of a
-- CIT-8 return names (its six *_guid columns point here). darczynca and
-- obdarowany mark the entity's role, '1' yes and '2' no; miejsceGUID is a
-- GUS locality (geo_kelt_miejsca.ID).
CREATE TABLE IF NOT EXISTS zelto_dekl_cit_podmioty (
  GUID VARCHAR(38) NOT NULL,
  nazwa VARCHAR(240) NOT NULL DEFAULT '',
  ulica VARCHAR(100) NOT NULL DEFAULT '',
  nr_domu VARCHAR(20) NOT NULL DEFAULT '',
  kod_pocztowy VARCHAR(6) NOT NULL DEFAULT '',
  taxID VARCHAR(20) NOT NULL DEFAULT '',
  miejsceGUID VARCHAR(38) NOT NULL DEFAULT '',
  darczynca CHAR(1) NOT NULL DEFAULT '2',
  obdarowany CHAR(1) NOT NULL DEFAULT '2',
  PRIMARY KEY (GUID),
  KEY zelto_dekl_cit_podmioty_nazwa (nazwa)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The CIT-D attachment (donations received and given) of a CIT-8 return
-- (deklGUID). Only the entity references are read so far: an entity named
-- by an attachment may not be deleted.
CREATE TABLE IF NOT EXISTS zelto_dekl_cit_d (
  GUID VARCHAR(38) NOT NULL,
  deklGUID VARCHAR(38) NOT NULL DEFAULT '',
  RodzajPodatnika INT NOT NULL DEFAULT 0,
  C_kwota_ogolem DECIMAL(15,2) NOT NULL DEFAULT 0,
  C_kwota_1 DECIMAL(15,2) NOT NULL DEFAULT 0,
  C_kwota_2 DECIMAL(15,2) NOT NULL DEFAULT 0,
  C_kwota_3 DECIMAL(15,2) NOT NULL DEFAULT 0,
  C1_guid VARCHAR(38) NOT NULL DEFAULT '',
  C2_guid VARCHAR(38) NOT NULL DEFAULT '',
  C3_guid VARCHAR(38) NOT NULL DEFAULT '',
  C4_nauka TINYINT NOT NULL DEFAULT 0,
  C4_kultura TINYINT NOT NULL DEFAULT 0,
  C4_ekologia TINYINT NOT NULL DEFAULT 0,
  C4_rozwoj_gosp TINYINT NOT NULL DEFAULT 0,
  C4_zdrowie TINYINT NOT NULL DEFAULT 0,
  C4_sport TINYINT NOT NULL DEFAULT 0,
  C4_ratownictwo TINYINT NOT NULL DEFAULT 0,
  C4_char_opiekun TINYINT NOT NULL DEFAULT 0,
  C4_kult TINYINT NOT NULL DEFAULT 0,
  C4_pomoc_ofiarom TINYINT NOT NULL DEFAULT 0,
  C4_charytatywna TINYINT NOT NULL DEFAULT 0,
  C4_pomoc_spol TINYINT NOT NULL DEFAULT 0,
  C4_krajozn TINYINT NOT NULL DEFAULT 0,
  C4_niepelnospr TINYINT NOT NULL DEFAULT 0,
  C4_pozost TINYINT NOT NULL DEFAULT 0,
  C5_info_danych TINYINT NOT NULL DEFAULT 0,
  D1_guid VARCHAR(38) NOT NULL DEFAULT '',
  D1_kwota_przekaz DECIMAL(15,2) NOT NULL DEFAULT 0,
  D1_kwota_odlicz DECIMAL(15,2) NOT NULL DEFAULT 0,
  D2_guid VARCHAR(38) NOT NULL DEFAULT '',
  D2_kwota_przekaz DECIMAL(15,2) NOT NULL DEFAULT 0,
  D2_kwota_odlicz DECIMAL(15,2) NOT NULL DEFAULT 0,
  D3_guid VARCHAR(38) NOT NULL DEFAULT '',
  D3_kwota_przekaz DECIMAL(15,2) NOT NULL DEFAULT 0,
  D3_kwota_odlicz DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (GUID),
  KEY zelto_dekl_cit_d_dekl (deklGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
