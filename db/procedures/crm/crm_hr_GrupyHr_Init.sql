CREATE OR REPLACE PROCEDURE crm_hr_GrupyHr_Init()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The list of persons chosen for a group (temp_grupy_hr_wybrane), for this
  -- connection, made anew and empty (as crm_hr_GrupyHrKontrah_Init).
BEGIN
  DROP TEMPORARY TABLE IF EXISTS temp_grupy_hr_wybrane;
  CREATE TEMPORARY TABLE temp_grupy_hr_wybrane (
    OsobaGUID VARCHAR(38) NOT NULL,
    lp INT NOT NULL,
    PRIMARY KEY (OsobaGUID)
  ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
END
