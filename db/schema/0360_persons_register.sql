-- The persons register and the HR dictionary windows: system classes of
-- position features, the GUS workplace of each employee, and the server's
-- own refusal of deleting a workplace in use (the refusals of system
-- classes are triggers among the procedures).
ALTER TABLE klasy_stanowisk
  ADD COLUMN IF NOT EXISTS systemowa INT NOT NULL DEFAULT 0;

-- The GUS workplace of an employee (GUID_Pracownika: Pracownicy.GUID). The
-- foreign key keeps a workplace in use from being deleted; a session's
-- temporary table of that name cannot stand in for it, as it could in a
-- trigger.
CREATE TABLE IF NOT EXISTS prac_gus (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID_Pracownika VARCHAR(38) NOT NULL DEFAULT '',
  MiejsceZatrGUID VARCHAR(38) NULL DEFAULT NULL,
  data_od DATE NULL,
  data_do DATE NULL,
  PRIMARY KEY (idn),
  KEY prac_gus_pracownik (GUID_Pracownika),
  KEY prac_gus_miejsce (MiejsceZatrGUID),
  CONSTRAINT prac_gus_miejsce_fk FOREIGN KEY (MiejsceZatrGUID) REFERENCES gus_miejsca_zatr (GUID)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
