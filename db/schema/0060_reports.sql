-- Report scenarios and the report menus of the registers' windows.

-- A report scenario: the name a report is known by and its definition.
CREATE TABLE IF NOT EXISTS rep_scenariusze (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  nazwa VARCHAR(200) NOT NULL DEFAULT '',
  opis VARCHAR(255) NOT NULL DEFAULT '',
  definicja MEDIUMTEXT NULL,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_rep_scenariusze_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The report entries of a register's window (miejsceguid names the place):
-- a tree by parentGUID, ordered by lp; an entry names its scenario, whose
-- name it shows when the scenario has one, else its own caption. Hidden
-- (Visible = 0) and non-report entries (NoPresent = 1) are not offered.
CREATE TABLE IF NOT EXISTS sys_menu (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  parentGUID VARCHAR(38) NOT NULL DEFAULT '',
  miejsceguid VARCHAR(38) NOT NULL DEFAULT '',
  caption VARCHAR(200) NOT NULL DEFAULT '',
  scenario VARCHAR(38) NOT NULL DEFAULT '',
  lp INT NOT NULL DEFAULT 0,
  Visible TINYINT NOT NULL DEFAULT 1,
  NoPresent TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  UNIQUE KEY ux_sys_menu_guid (GUID),
  KEY ix_sys_menu_miejsce (miejsceguid, lp)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
