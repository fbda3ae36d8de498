-- What the counterparty place, the mail manager and the similar-record
-- search read besides the counterparty register.

-- Outgoing mail servers of the mail accounts (user_account.ServerGUID);
-- szyfrowanie: 0 none, 1 STARTTLS (required), 2 TLS from the first byte.
CREATE TABLE IF NOT EXISTS servers (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  serverName VARCHAR(250) NOT NULL DEFAULT '',
  serverPort INT NOT NULL DEFAULT 587,
  szyfrowanie INT NOT NULL DEFAULT 1,
  PRIMARY KEY (idn),
  UNIQUE KEY servers_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Mail accounts are user_account rows of RecType 10: osobaGUID 'ALL' for the
-- firm's account, a person's or a group's GUID otherwise; opis holds "eFV"
-- for the accounts that send e-invoices.
ALTER TABLE user_account
  ADD COLUMN IF NOT EXISTS `opis` VARCHAR(250) NOT NULL DEFAULT '';
CREATE INDEX IF NOT EXISTS user_account_rectype ON user_account (RecType, osobaGUID);

-- Parcels sent with a document (IdnOper the document's GUID); the number
-- search finds a document by the consignment note number of its parcels.
CREATE TABLE IF NOT EXISTS PaczkiNg (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  IdnOper VARCHAR(38) NOT NULL DEFAULT '',
  nrlistu VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  UNIQUE KEY paczking_guid (GUID),
  KEY paczking_oper (IdnOper),
  KEY paczking_nrlistu (nrlistu)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The contact log of mails: one row per address a message went to (wynik 0)
-- or failed to reach (wynik 1), with the server's or the program's message.
CREATE TABLE IF NOT EXISTS crm_contact_log_po (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  logGUID VARCHAR(38) NOT NULL DEFAULT '',
  osobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  adres VARCHAR(250) NOT NULL DEFAULT '',
  wynik INT NOT NULL DEFAULT 0,
  komunikat TEXT NULL,
  data DATETIME NOT NULL,
  nadawcaGUID VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  UNIQUE KEY crm_contact_log_po_guid (GUID),
  KEY crm_contact_log_po_log (logGUID),
  KEY crm_contact_log_po_adres (adres)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A counterparty that is to be handed promotional material (told when a
-- document is made for it).
ALTER TABLE kontrah
  ADD COLUMN IF NOT EXISTS `mat_propagandowe` TINYINT NOT NULL DEFAULT 0;

-- What the similar-counterparty search (kontr_search) compares, one row per
-- counterparty: its symbol, whether it is deleted, its user group and the
-- text of its symbol, name, city, street, NIP (also as digits alone) and
-- contact addresses, separated by blanks. The triggers of kontrah and
-- kontakty keep it (db/procedures/places); the seed fills it.
CREATE TABLE IF NOT EXISTS kontrah_szukaj (
  GUID VARCHAR(38) NOT NULL,
  symbol VARCHAR(38) NOT NULL DEFAULT '',
  deleted INT NOT NULL DEFAULT 0,
  ugrpGUID VARCHAR(38) NOT NULL DEFAULT '',
  tekst TEXT NULL,
  PRIMARY KEY (GUID),
  KEY kontrah_szukaj_symbol (deleted, symbol)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
