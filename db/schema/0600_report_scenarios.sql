-- Print scenarios: a scenario's sections (one report template each), the
-- alternatives offered for an object type, present group or operation kind,
-- the printer aliases and the printer each station (by MAC address) uses
-- for an alias, and the user-defined queries of sections.
ALTER TABLE rep_scenariusze
  ADD COLUMN IF NOT EXISTS CheckRodzaj INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Not_Used TINYINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS MacAddress VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS ugrpGUID VARCHAR(38) NOT NULL DEFAULT 'ALL',
  ADD COLUMN IF NOT EXISTS MailSubject VARCHAR(255) NOT NULL DEFAULT '';

CREATE TABLE IF NOT EXISTS rep_obj_links (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  typ VARCHAR(20) NOT NULL DEFAULT '',
  PresentGroup VARCHAR(38) NOT NULL DEFAULT '',
  Rodzaj INT NOT NULL DEFAULT 0,
  PodRodzaj INT NOT NULL DEFAULT 0,
  scenarioGUID VARCHAR(38) NOT NULL DEFAULT '',
  priorytet INT NOT NULL DEFAULT 0,
  Not_Used TINYINT NOT NULL DEFAULT 0,
  ugrpGUID VARCHAR(38) NOT NULL DEFAULT 'ALL',
  KEY ix_rep_obj_links_group (typ, PresentGroup),
  KEY ix_rep_obj_links_kind (typ, Rodzaj, PodRodzaj),
  KEY ix_rep_obj_links_scenario (scenarioGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS rep_sekcje (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  scenario VARCHAR(38) NOT NULL DEFAULT '',
  lp INT NOT NULL DEFAULT 0,
  Not_Used TINYINT NOT NULL DEFAULT 0,
  file VARCHAR(255) NOT NULL DEFAULT '',
  Printer_Alias VARCHAR(38) NOT NULL DEFAULT '',
  ips_guid VARCHAR(38) NOT NULL DEFAULT '',
  params TEXT NULL,
  Sekcja VARCHAR(50) NOT NULL DEFAULT '',
  RodzajObj INT NULL,
  Opis VARCHAR(255) NOT NULL DEFAULT '',
  Copies INT NOT NULL DEFAULT 1,
  PrintWithPrev TINYINT NOT NULL DEFAULT 0,
  LocalPageEnum TINYINT NOT NULL DEFAULT 0,
  ShowDialog TINYINT NOT NULL DEFAULT 1,
  Podajnik INT NOT NULL DEFAULT 0,
  Orientation TINYINT NOT NULL DEFAULT 0,
  UNIQUE KEY ux_rep_sekcje (scenario, lp)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS printer_alias (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  NetAddress VARCHAR(50) NOT NULL DEFAULT '',
  UNIQUE KEY ux_printer_alias_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS station_printers (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Printer_Alias VARCHAR(38) NOT NULL DEFAULT '',
  MacAddress VARCHAR(20) NOT NULL DEFAULT '',
  Printer_Name VARCHAR(255) NOT NULL DEFAULT '',
  UNIQUE KEY ux_station_printers (Printer_Alias, MacAddress)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS ips_ng (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  nazwa VARCHAR(200) NOT NULL DEFAULT '',
  init_sql TEXT NULL,
  data_sql TEXT NULL,
  final_sql TEXT NULL,
  UNIQUE KEY ux_ips_ng_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS ips_params (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  guid_ng VARCHAR(38) NOT NULL DEFAULT '',
  lp INT NOT NULL DEFAULT 0,
  rodzaj INT NOT NULL DEFAULT 0,
  get_sql TEXT NULL,
  ftyp INT NOT NULL DEFAULT 0,
  nazwa VARCHAR(200) NOT NULL DEFAULT '',
  parametr VARCHAR(50) NOT NULL DEFAULT '',
  KEY ix_ips_params_ng (guid_ng, lp)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
