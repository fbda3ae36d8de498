-- The activity log: one row per entry (log-on, log-off, administrator mode,
-- record actions of the registers), the field changes of an entry (logpo,
-- derived on the server from the change packet in log.info) and the names of
-- places and actions that the log browser shows.
--
-- The program's role may add entries and read them, never change or delete
-- one: who wrote an entry, from which connection and when is set by the
-- server (trigger log_bi), not taken from the client.
CREATE TABLE IF NOT EXISTS `log` (
  idn INT NOT NULL AUTO_INCREMENT,
  useridn VARCHAR(38) NOT NULL DEFAULT '',
  osobaguid VARCHAR(38) NOT NULL DEFAULT '',
  ip VARCHAR(255) NOT NULL DEFAULT '',
  czas TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  miejsce INT NOT NULL DEFAULT 0,
  czynnosc INT NOT NULL DEFAULT 0,
  info MEDIUMTEXT NULL,
  compressed TINYINT NOT NULL DEFAULT 0,
  Info_View TEXT NULL,
  GUIDlink VARCHAR(38) NOT NULL DEFAULT '',
  sessionid BIGINT NOT NULL DEFAULT 0,
  table_link VARCHAR(50) NOT NULL DEFAULT '',
  -- Set by log_XML_convert once the entry's packet became logpo rows.
  converted TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_log_czas (czas),
  KEY ix_log_GUIDlink (GUIDlink),
  KEY ix_log_miejsce (miejsce)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
-- The server run an entry was written in (_sys_logon_boot, set by log_bi):
-- a connection of a later run with the same number converts none of it.
ALTER TABLE `log` ADD COLUMN IF NOT EXISTS server_run BIGINT NOT NULL DEFAULT 0;

-- The field changes of an entry: old and new value per changed field.
CREATE TABLE IF NOT EXISTS logpo (
  idn INT NOT NULL AUTO_INCREMENT,
  idnng INT NOT NULL,
  fld_name VARCHAR(50) NOT NULL DEFAULT '',
  fld_DisplayLabel VARCHAR(255) NOT NULL DEFAULT '',
  `old` VARCHAR(255) NULL,
  `new` VARCHAR(255) NULL,
  PRIMARY KEY (idn),
  KEY ix_logpo_idnng (idnng)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS log_miejsca (
  idn INT NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  symbol VARCHAR(20) NOT NULL DEFAULT '',
  tabela VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS log_czynnosci (
  idn INT NOT NULL,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  symbol VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The log as the server's own routines reach it: a view never reads a
-- connection's temporary table, and in the logon schema no temporary table
-- of the program's role can stand in for the view itself, so inside
-- log_XML_convert no connection's table takes the place of the real log.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.log_entries AS
  SELECT idn, useridn, osobaguid, ip, czas, miejsce, czynnosc, info, compressed, Info_View, GUIDlink, sessionid,
         table_link, converted, server_run
    FROM `log`;

-- The field changes as log_XML_convert writes them, for the same reason:
-- a connection's temporary table named logpo cannot catch its rows.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.log_changes AS
  SELECT idn, idnng, fld_name, fld_DisplayLabel, `old`, `new`
    FROM logpo;
