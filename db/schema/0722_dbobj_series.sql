-- Series of electronic documents: the invoices taken into a series, each
-- with the files made for it (PDF, EDI XML, their signed forms), kept on the
-- server between runs of the series wizard.
--
-- The series rows are the server's: they live in the logon schema, where
-- the program's role holds nothing, and dbobj_series_tools alone writes
-- them; the program reads them through the read-only view dbobj_series.
CREATE TABLE IF NOT EXISTS @AUTH@.dbobj_series (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  GUIDdoc VARCHAR(38) NOT NULL,
  TableName VARCHAR(30) NOT NULL DEFAULT 'opng',
  -- The object kind ("FV") and whether the row is the document's first
  -- series row ("Oryginał") or a later one ("Duplikat").
  Rodzaj VARCHAR(10) NOT NULL DEFAULT '',
  PodRodzaj VARCHAR(20) NOT NULL DEFAULT '',
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  OsobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  -- The person who made the row: only he signs and sends its files.
  UserGUID VARCHAR(38) NOT NULL DEFAULT '',
  MailAddr VARCHAR(250) NOT NULL DEFAULT '',
  DateLog DATETIME NULL DEFAULT NULL,
  DateDoc DATE NULL DEFAULT NULL,
  DateSend DATETIME NULL DEFAULT NULL,
  -- "Nowy" until its files are stored, then "Wygenerowany".
  Status VARCHAR(30) NOT NULL DEFAULT '',
  Descr VARCHAR(255) NOT NULL DEFAULT '',
  local_time DATETIME NULL DEFAULT NULL,
  KEY dbobj_series_doc (GUIDdoc),
  KEY dbobj_series_user (UserGUID, Status)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The wizard's working list of one connection: the documents it loaded,
-- their checks and the series rows made of them. Written and read by
-- dbobj_series_tools only, keyed by the connection and the server's run.
CREATE TABLE IF NOT EXISTS @AUTH@._dbobj_series_lista (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  connection_id BIGINT UNSIGNED NOT NULL,
  server_boot BIGINT NOT NULL,
  osobaGUID VARCHAR(38) NOT NULL,
  GUIDDoc VARCHAR(38) NOT NULL,
  ObjKind VARCHAR(10) NOT NULL DEFAULT '',
  Checked TINYINT NOT NULL DEFAULT 1,
  IsDuplicate TINYINT NOT NULL DEFAULT 0,
  -- Shown on the duplicates page (and unchecked there until checked again).
  DupAsked TINYINT NOT NULL DEFAULT 0,
  SeriesIdn INT NULL DEFAULT NULL,
  UNIQUE KEY dbobj_series_lista_doc (connection_id, server_boot, GUIDDoc)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW dbobj_series AS
  SELECT idn, GUIDdoc, TableName, Rodzaj, PodRodzaj, KontrGUID, OsobaGUID, UserGUID, MailAddr, DateLog, DateDoc,
         DateSend, Status, Descr, local_time
    FROM @AUTH@.dbobj_series;

-- The files of a series row. The program stores, replaces and reads them
-- itself (the wizard's dataset), through the view dbobj_series_attach
-- (db/procedures/trade_exports/dbobj_series_attach.sql), which shows and
-- takes only the files of series rows the session's person made; the table
-- lives in the logon schema, out of the role's reach. (An early form kept
-- them in the program's database, with a view of them here: both go.)
DROP VIEW IF EXISTS @AUTH@.dbobj_series_attach;
CREATE TABLE IF NOT EXISTS @AUTH@.dbobj_series_attach (
  idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  idnNg INT NOT NULL,
  FileName VARCHAR(500) NOT NULL DEFAULT '',
  Size INT NOT NULL DEFAULT 0,
  DateFile DATETIME NULL DEFAULT NULL,
  -- Empty when stored, "Podpisany" once a signed file replaced it.
  Status VARCHAR(30) NOT NULL DEFAULT '',
  Descr VARCHAR(255) NOT NULL DEFAULT '',
  Content LONGBLOB NULL,
  KEY dbobj_series_attach_ng (idnNg)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

DROP TABLE IF EXISTS dbobj_series_attach;
