CREATE OR REPLACE PROCEDURE crm_hr_GrupyHrKontrah_Init()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The group wizard's list of counterparties of this connection, made
  -- anew and empty (a table of that name the connection made before, of
  -- any shape, is dropped first). The list lives with the connection: after
  -- a reconnect the readers fail with "table doesn't exist" until it is
  -- filled again.
BEGIN
  DROP TEMPORARY TABLE IF EXISTS temp_grupy_hr_kontrahenci;
  CREATE TEMPORARY TABLE temp_grupy_hr_kontrahenci (
    KontrGUID VARCHAR(38) NOT NULL,
    lp INT NOT NULL,
    PRIMARY KEY (KontrGUID)
  ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
END
