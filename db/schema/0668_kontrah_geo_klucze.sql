-- The keys that address rows of counterparties (geo_kelt_adr_link with
-- objTable 'kontrah') name or have named: a new counterparty reads the
-- address rows for its main address only when its key is here, so the
-- insert of any other opens no view of the address rows (that read was the
-- largest part of a bulk load of counterparties). A key stays when its rows
-- go: it then costs its next insert one empty read, never a wrong address.
-- Written by the address rows' triggers before they touch the counterparty
-- and read with a lock by kontrah_geo_bi, so a counterparty inserted beside
-- a session storing its first address row waits for that session's commit
-- and then reads the row. In the logon schema, written by the triggers
-- directly.
CREATE TABLE IF NOT EXISTS @AUTH@.kontrah_geo_klucze (
  GUID VARCHAR(38) NOT NULL,
  PRIMARY KEY (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Address rows stored before this table (or around the triggers) count too.
INSERT IGNORE INTO @AUTH@.kontrah_geo_klucze (GUID)
  SELECT DISTINCT L.objGUID FROM @DB@.geo_kelt_adr_link L WHERE L.objTable = 'kontrah';
