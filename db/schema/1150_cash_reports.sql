-- The cash reports of each cash desk: the report a desk's KP, KW and BO
-- documents belong to, its number (kind 22's mask with the desk's counter,
-- fixed when the report opens with its first document) and whether it is
-- closed. One open report per desk at a time; closing it opens the next.
-- In the logon schema, where the program's role changes nothing: the
-- documents' triggers and the closing routine write it.
CREATE TABLE IF NOT EXISTS @AUTH@._kasy_raporty (
  nrkasy INT NOT NULL,
  nr INT NOT NULL,
  nrraportu VARCHAR(50) NOT NULL,
  data_otwarcia DATE NULL,
  zamkniety TINYINT NOT NULL DEFAULT 0,
  zamknal VARCHAR(38) NOT NULL DEFAULT '',
  czas_zamkniecia DATETIME NULL,
  PRIMARY KEY (nrkasy, nr),
  UNIQUE KEY ux_kasy_raporty_numer (nrkasy, nrraportu)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The connection whose numbering of a cash document (kasabank_numeruj) is
-- writing its nrdokkas right now: the documents' guard lets a program
-- account set that number only then. Written in the save's transaction.
CREATE TABLE IF NOT EXISTS @AUTH@._kasabank_number_note (
  connection_id BIGINT UNSIGNED NOT NULL,
  idn INT NOT NULL,
  PRIMARY KEY (connection_id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The sub-position of a bank statement line (1 for a line of its own).
ALTER TABLE opng ADD COLUMN IF NOT EXISTS podpozycja INT NOT NULL DEFAULT 0;

-- The key an imported bank line had in its statement package: the line
-- gets a key of its own, this one only marks it imported (once).
ALTER TABLE opng ADD COLUMN IF NOT EXISTS GUID_zewn VARCHAR(100) NULL DEFAULT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS ux_opng_guid_zewn ON opng (GUID_zewn);

-- The denominations of each currency (coins and banknotes) the cash count
-- of a report counts in.
CREATE TABLE IF NOT EXISTS waluty_nominaly (
  idn INT NOT NULL AUTO_INCREMENT,
  id_waluty INT NOT NULL DEFAULT 0,
  Nazwa VARCHAR(30) NOT NULL DEFAULT '',
  factor DECIMAL(19,4) NOT NULL DEFAULT 0,
  Is_Bilon TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_waluty_nominaly_waluta (id_waluty)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
