CREATE OR REPLACE PROCEDURE crm_hr_GrupyHrOsoby_Init()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The group wizard's list of persons read from a file, for this
  -- connection, made anew and empty (as crm_hr_GrupyHrKontrah_Init).
BEGIN
  DROP TEMPORARY TABLE IF EXISTS temp_grupy_hr_osoby;
  CREATE TEMPORARY TABLE temp_grupy_hr_osoby (
    OsobaGUID VARCHAR(38) NOT NULL,
    lp INT NOT NULL,
    PRIMARY KEY (OsobaGUID)
  ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
END
