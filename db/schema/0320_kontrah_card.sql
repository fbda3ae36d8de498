-- The counterparty card's own tables and the lists it reads.

-- The counterparty's password is kept only as a salted digest
-- ("pbkdf2-sha256$rounds$salt$digest"), never as typed.
ALTER TABLE kontrah MODIFY COLUMN `passwd` VARCHAR(120) NOT NULL DEFAULT '';

-- Agreement sheets of a counterparty: each row one filled sheet (its XML
-- text) under a name; a new version is a new row, the older rows stay.
CREATE TABLE IF NOT EXISTS kontrah_umowy (
  GUID VARCHAR(38) NOT NULL,
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  Nazwa VARCHAR(250) NOT NULL DEFAULT '',
  dokument MEDIUMTEXT NULL,
  data_utw DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (GUID),
  KEY ix_kontrah_umowy_kontr (KontrGUID, data_utw)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Special payment methods of a counterparty per goods category: one method
-- per category of the goods tree.
CREATE TABLE IF NOT EXISTS sposobyplatn_kontrah (
  idn INT NOT NULL AUTO_INCREMENT,
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  TreeNode VARCHAR(250) NOT NULL DEFAULT '',
  sposplat INT NOT NULL DEFAULT 0,
  priorytet INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_sposobyplatn_kontrah (KontrGUID, TreeNode)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Kinds of relation between two counterparties, and the relations.
CREATE TABLE IF NOT EXISTS kontrah_self_links_def (
  ID_rel VARCHAR(20) NOT NULL,
  LP INT NOT NULL DEFAULT 0,
  Opis VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (ID_rel)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS kontrah_self_links (
  kontrGUID_A VARCHAR(38) NOT NULL,
  Rel VARCHAR(20) NOT NULL,
  kontrGUID_B VARCHAR(38) NOT NULL,
  opis TEXT NULL,
  Tylko_1_B INT NOT NULL DEFAULT 0,
  Status INT NOT NULL DEFAULT 0,
  PRIMARY KEY (kontrGUID_A, Rel, kontrGUID_B),
  KEY ix_kontrah_self_links_b (kontrGUID_B)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Districts (area nodes of type "REW") with the division above them.
CREATE OR REPLACE VIEW v_rewiry AS
  SELECT R.GUID, CONCAT(R.Symbol, ' - ', R.Nazwa) AS SymbolNazwa, IFNULL(P.Nazwa, '') AS Odzial_Nazwa
    FROM erp_area_nodes R LEFT JOIN erp_area_nodes P ON P.GUID = R.ParentGUID
   WHERE R.Type = 'REW' AND R.deleted = 0;

-- A location's own address link is found by its object.
ALTER TABLE erp_area_nodes ADD INDEX IF NOT EXISTS ix_erp_area_nodes_kontr_type (KontrGUID, Type);

-- A location's free description ("Info.:").
ALTER TABLE erp_area_nodes ADD COLUMN IF NOT EXISTS info VARCHAR(255) NOT NULL DEFAULT '';
