-- Attachments of any record: Tabela, PoleKlucz and Klucz name the table,
-- its key field and the record's key. The counterparty register counts a
-- counterparty's attachments. The index leads with the table: every reader
-- names one, and the goods register counts its cards' attachments by
-- reading that table's entries only.
CREATE TABLE IF NOT EXISTS dokumenty (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  Tabela VARCHAR(64) NOT NULL DEFAULT '',
  PoleKlucz VARCHAR(64) NOT NULL DEFAULT '',
  Klucz VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_dokumenty_tabela_klucz (Tabela, Klucz)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
