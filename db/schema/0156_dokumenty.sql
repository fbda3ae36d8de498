-- Attachments of any record: Tabela, PoleKlucz and Klucz name the table,
-- its key field and the record's key. The counterparty register counts a
-- counterparty's attachments.
CREATE TABLE IF NOT EXISTS dokumenty (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  Tabela VARCHAR(64) NOT NULL DEFAULT '',
  PoleKlucz VARCHAR(64) NOT NULL DEFAULT '',
  Klucz VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_dokumenty_klucz (Klucz, Tabela)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
