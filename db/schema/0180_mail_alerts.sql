-- E-mail notifications (alerts) on the records of the documents register
-- (opng) and the orders register (zmng), or on a whole document kind. The
-- program changes them only through mail_alerty, which works in temporary
-- tables of the session (t_mail_*) and writes the assignment at the end.

-- The notifications the program can send for a table.
CREATE TABLE IF NOT EXISTS mail_alerty_def (
  GUID VARCHAR(38) NOT NULL,
  tabela VARCHAR(20) NOT NULL,
  Msg_Title VARCHAR(100) NOT NULL DEFAULT '',
  Msg_Mode VARCHAR(50) NOT NULL DEFAULT '',
  Msg_SubMode VARCHAR(50) NOT NULL DEFAULT '',
  nieaktywny TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (GUID),
  KEY ix_mail_alerty_def_tabela (tabela)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The document kinds a notification may be given for as a whole.
CREATE TABLE IF NOT EXISTS mail_alerty_rodzaje (
  GUID VARCHAR(38) NOT NULL,
  tabela VARCHAR(20) NOT NULL,
  rodzaj VARCHAR(10) NOT NULL DEFAULT '',
  typ INT NOT NULL DEFAULT 0,
  nazwa VARCHAR(15) NOT NULL DEFAULT '',
  opis VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY ix_mail_alerty_rodzaje_tabela (tabela)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One notification assigned to one record or kind (obiektGUID) of a table.
CREATE TABLE IF NOT EXISTS mail_alerty_schematy (
  GUID VARCHAR(38) NOT NULL,
  tabela VARCHAR(20) NOT NULL,
  obiektGUID VARCHAR(38) NOT NULL,
  alertGUID VARCHAR(38) NOT NULL,
  zmienil VARCHAR(38) NOT NULL DEFAULT '',
  zmieniono DATETIME NULL,
  PRIMARY KEY (GUID),
  UNIQUE KEY uq_mail_alerty_schematy (tabela, obiektGUID, alertGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Who receives an assigned notification, and as what (To, Cc, Bcc). An
-- address is unique within its assignment (without regard to case).
CREATE TABLE IF NOT EXISTS mail_alerty_odbiorcy (
  SchemaGUID VARCHAR(38) NOT NULL,
  Adres VARCHAR(150) NOT NULL,
  GUID VARCHAR(38) NOT NULL,
  OsobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  Rola VARCHAR(3) NOT NULL DEFAULT 'To',
  PRIMARY KEY (SchemaGUID, Adres)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
