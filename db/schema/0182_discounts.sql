-- Discount classes and price components. A discount class is a goods class
-- ('T') or a counterparty class ('K'); tabrabat holds one row for every
-- pair of a goods class and a counterparty class. Price components build a
-- sale price from the purchase price, per price class, for one goods (guid)
-- or for a branch of the goods tree (treenode, guid empty).

ALTER TABLE klasyrabatowe
  ADD COLUMN IF NOT EXISTS `typ` VARCHAR(2) NOT NULL DEFAULT 'T',
  ADD COLUMN IF NOT EXISTS `SortOrder` VARCHAR(20) NOT NULL DEFAULT '-',
  ADD INDEX IF NOT EXISTS ix_klasyrabatowe_typ (typ);

ALTER TABLE tabrabat
  ADD INDEX IF NOT EXISTS ix_tabrabat_towar (klasarabattowar);

-- The components' dictionary: typ 0 adds a percent of the base price, 1 a
-- percent of the running price, 2 an amount.
CREATE TABLE IF NOT EXISTS skladniki_dict (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  typ SMALLINT NOT NULL DEFAULT 0,
  ref INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS skladniki_cen (
  idn INT NOT NULL AUTO_INCREMENT,
  lp INT NOT NULL DEFAULT 0,
  skladnik INT NOT NULL DEFAULT 0,
  wartosc DOUBLE NOT NULL DEFAULT 0,
  treenode VARCHAR(150) NOT NULL DEFAULT '',
  guid VARCHAR(38) NOT NULL DEFAULT '',
  waluta INT NOT NULL DEFAULT 0,
  klasa INT NOT NULL DEFAULT 1,
  PRIMARY KEY (idn),
  KEY ix_skladniki_cen_towar (guid, klasa, skladnik),
  KEY ix_skladniki_cen_klasa (klasa, guid, treenode)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One special price per goods, counterparty, currency and quantity: the
-- purchase notebook adds it once (INSERT IGNORE) and then updates it. Older
-- repeats of a key are dropped before the key is made; the newest stays.
DELETE o FROM oferty o
  JOIN oferty n ON n.idntowr = o.idntowr AND n.kontrGUID = o.kontrGUID AND n.waluta = o.waluta
                AND n.cenazaile = o.cenazaile AND n.idn > o.idn;
ALTER TABLE oferty
  ADD UNIQUE INDEX IF NOT EXISTS ux_oferty_towar_kontr (idntowr, kontrGUID, waluta, cenazaile);

-- Classes kept before the kind existed are goods classes; those only
-- counterparties or the table's counterparty side use are counterparty
-- classes, so that the table's rows of them stay.
UPDATE klasyrabatowe K SET typ = 'K'
 WHERE typ = 'T'
   AND (EXISTS (SELECT 1 FROM tabrabat R WHERE R.klasarabatkontrah = K.idn)
        OR EXISTS (SELECT 1 FROM kontrah C WHERE C.klasarabatowa = K.idn))
   AND NOT EXISTS (SELECT 1 FROM tabrabat R WHERE R.klasarabattowar = K.idn)
   AND NOT EXISTS (SELECT 1 FROM TowrNg T WHERE T.klasarabatowa = K.idn);
