-- Planning of deliveries by districts (area nodes of type "REW").
-- A district is served by one user group (ugrpGUID): its members plan and
-- see it. A customer stands on a district through its location node (type
-- "LOC", KontrGUID the customer, ParentGUID the district), whose
-- numer_na_trasie is its place on the route.
ALTER TABLE erp_area_nodes
  ADD COLUMN IF NOT EXISTS ugrpGUID VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numer_na_trasie INT NOT NULL DEFAULT 0;

-- The planned trips: a trip is a CRM object of crm_commisions (its subject,
-- temat) with its record in crm_spedycje (number, day, driver); the trip
-- planning adds its district, vehicle (katcols type 7, column 1), fiscal
-- till number and description.
ALTER TABLE crm_spedycje
  ADD COLUMN IF NOT EXISTS areaGUID VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS katcol0 INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pr_typ_zmiany VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS Opis VARCHAR(250) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS crm_spedycje_area (areaGUID, DataWyjazdu);

ALTER TABLE zmng ADD INDEX IF NOT EXISTS ix_zmng_plan_kontr (kontrGUID, rodzaj, terminrealizacji);
ALTER TABLE zmng ADD INDEX IF NOT EXISTS ix_zmng_wyjazd (wyjazdGUID);

-- The one row the plan's server builds lock in their transaction, so that
-- two stations' builds (several numbered orders each) follow one another
-- instead of meeting in a deadlock. In the logon schema, where the
-- program's role holds nothing, so no session can keep it locked.
CREATE TABLE IF NOT EXISTS @AUTH@._zm_plan_build_lock (
  id INT NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
INSERT IGNORE INTO @AUTH@._zm_plan_build_lock (id) VALUES (1);
