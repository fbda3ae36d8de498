-- The chart of accounts, one complete set of rows per fiscal year (Rok).
-- The stored symbol is "*|" and the segments joined by "|" (201-01 is
-- *|201|01); symbol_fmt is its display form. dl_potomka is the length of
-- the segment of the account's sub-accounts, 0 for an analytic account;
-- dzieci counts every account below it; obcyGUID names the object (a
-- counterparty) an analytic account belongs to.
CREATE TABLE IF NOT EXISTS plankont (
  idn INT NOT NULL AUTO_INCREMENT,
  guid VARCHAR(38) NOT NULL,
  Rok INT NOT NULL DEFAULT 0,
  symbol VARCHAR(50) NOT NULL,
  symbol_fmt VARCHAR(50) NOT NULL DEFAULT '',
  analityka VARCHAR(50) NOT NULL DEFAULT '',
  nazwa VARCHAR(200) NOT NULL DEFAULT '',
  Poziom INT NOT NULL DEFAULT 0,
  dl_potomka INT NOT NULL DEFAULT 0,
  dzieci INT NOT NULL DEFAULT 0,
  pozabilans INT NOT NULL DEFAULT 0,
  rozrach INT NOT NULL DEFAULT 0,
  status INT NOT NULL DEFAULT 0,
  zablokowane INT NOT NULL DEFAULT 0,
  obcyGUID VARCHAR(38) NOT NULL DEFAULT '',
  ugrpGUID VARCHAR(38) NOT NULL DEFAULT 'ALL',
  katcol0 INT NOT NULL DEFAULT 0,
  katcol1 INT NOT NULL DEFAULT 0,
  katcol2 INT NOT NULL DEFAULT 0,
  katcol3 INT NOT NULL DEFAULT 0,
  katcol4 INT NOT NULL DEFAULT 0,
  kategoria VARCHAR(255) NOT NULL DEFAULT '',
  guid_poprzedni_rok VARCHAR(38) NOT NULL DEFAULT '',
  `localtime` TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (idn),
  UNIQUE KEY ix_plankont_guid (guid),
  UNIQUE KEY ix_plankont_symbol (Rok, symbol),
  KEY ix_plankont_obcy (obcyGUID),
  KEY ix_plankont_fmt (Rok, symbol_fmt),
  KEY ix_plankont_localtime (`localtime`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
