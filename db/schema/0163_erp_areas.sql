-- Places of work and storage (divisions, work centres, halls, warehouses
-- and their racks, sections and shelves) as one tree by parent link; the
-- top nodes hang under "ALL". A node of kind "LOC" belongs to a
-- counterparty (KontrGUID); a warehouse's node names its warehouse
-- (IdnMagazynu).
CREATE TABLE IF NOT EXISTS erp_area_nodes (
  GUID VARCHAR(38) NOT NULL,
  Type VARCHAR(50) NOT NULL DEFAULT '',
  Symbol VARCHAR(50) NOT NULL DEFAULT '',
  Nazwa VARCHAR(150) NOT NULL DEFAULT '',
  ParentGUID VARCHAR(38) NOT NULL DEFAULT 'ALL',
  AddrGUID VARCHAR(38) NOT NULL DEFAULT '',
  Dzial VARCHAR(38) NOT NULL DEFAULT '',
  isRes INT NOT NULL DEFAULT 0,
  premia DOUBLE NOT NULL DEFAULT 0,
  deleted INT NOT NULL DEFAULT 0,
  param1 VARCHAR(255) NOT NULL DEFAULT '',
  param2 VARCHAR(255) NOT NULL DEFAULT '',
  param3 VARCHAR(255) NOT NULL DEFAULT '',
  param4 VARCHAR(255) NOT NULL DEFAULT '',
  param5 VARCHAR(255) NOT NULL DEFAULT '',
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  IdnMagazynu INT NULL,
  PRIMARY KEY (GUID),
  KEY ix_erp_area_nodes_parent (ParentGUID),
  KEY ix_erp_area_nodes_kontr (KontrGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The organisation schema's divisions have a kind ("WPROD" production,
-- "HANDL" trade, ...); workgroups belong to a division and a place.
ALTER TABLE erp_division_schema
  ADD COLUMN IF NOT EXISTS Type VARCHAR(50) NOT NULL DEFAULT '-';
ALTER TABLE erp_workgroups
  ADD COLUMN IF NOT EXISTS Type VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS GUID_division VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS areaGUID VARCHAR(38) NOT NULL DEFAULT '';
