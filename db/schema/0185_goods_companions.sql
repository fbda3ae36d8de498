-- What hangs on one goods card besides its record: the price-list rows'
-- own key and working columns, substitutes, unit converters, the instances
-- (pieces tracked one by one) and the mark of order positions sent to the
-- outside warehouse system.

-- Price-list rows: a key of their own for the edit rows, the promotional
-- price, the coefficient against the previous price, the transport
-- surcharge and the kind of conversion.
ALTER TABLE cennik
  ADD COLUMN IF NOT EXISTS `GUID` VARCHAR(38) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS `cena_promocyjna` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `wsp` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `transport` DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `rodzaj_przeliczenia` INT NOT NULL DEFAULT 0;
UPDATE cennik SET GUID = CONCAT('{', UPPER(UUID()), '}') WHERE GUID = '';
ALTER TABLE cennik ADD INDEX IF NOT EXISTS ix_cennik_guid (GUID);

-- Substitutes: a pair of goods. The pair is found from its first goods
-- whatever its type, and from its second goods when the type is
-- 'ZAMIENNIK', the default: a substitute typed on one card shows on both.
CREATE TABLE IF NOT EXISTS zamienniki (
  idn INT NOT NULL AUTO_INCREMENT,
  idntowr VARCHAR(38) NOT NULL,
  idntowr2 VARCHAR(38) NOT NULL,
  opis VARCHAR(50) NOT NULL DEFAULT '',
  priorytet INT NOT NULL DEFAULT 0,
  typ VARCHAR(20) NOT NULL DEFAULT 'ZAMIENNIK',
  PRIMARY KEY (idn),
  KEY ix_zamienniki_towar (idntowr),
  KEY ix_zamienniki_towar2 (idntowr2, typ)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Unit converters of a goods: licz_L of the input unit make licz_M of the
-- output unit.
CREATE TABLE IF NOT EXISTS przeliczniki (
  GUID VARCHAR(38) NOT NULL,
  idntowr VARCHAR(38) NOT NULL DEFAULT '',
  opis VARCHAR(100) NOT NULL DEFAULT '',
  jedn_wej INT NOT NULL DEFAULT 0,
  jedn_wyj INT NOT NULL DEFAULT 0,
  licz_L DOUBLE NOT NULL DEFAULT 1,
  licz_M DOUBLE NOT NULL DEFAULT 1,
  domyslna INT NOT NULL DEFAULT 0,
  uwagi TEXT NULL DEFAULT NULL,
  PRIMARY KEY (GUID),
  KEY ix_przeliczniki_towar (idntowr, jedn_wyj)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Instances of goods tracked piece by piece; magazyn -1: no particular
-- warehouse. show_alert 1 when the instance has notes (uwagi) to show.
CREATE TABLE IF NOT EXISTS towrng_instancje (
  guid VARCHAR(38) NOT NULL,
  idntowr VARCHAR(38) NOT NULL DEFAULT '',
  opis VARCHAR(250) NOT NULL DEFAULT '',
  kod_kreskowy VARCHAR(100) NOT NULL DEFAULT '',
  status INT NOT NULL DEFAULT 0,
  magazyn INT NOT NULL DEFAULT -1,
  status_info INT NOT NULL DEFAULT 0,
  uwagi TEXT NULL DEFAULT NULL,
  nr_seryjny VARCHAR(50) NOT NULL DEFAULT '',
  info1 VARCHAR(255) NOT NULL DEFAULT '',
  info2 VARCHAR(255) NOT NULL DEFAULT '',
  areaGUID VARCHAR(38) NOT NULL DEFAULT '',
  mag_areaGUID VARCHAR(38) NOT NULL DEFAULT '',
  osobaGUID_przypisana VARCHAR(38) NOT NULL DEFAULT '',
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  lastOplustGUID VARCHAR(38) NOT NULL DEFAULT '',
  datawystaw DATE NULL DEFAULT NULL,
  show_alert INT NOT NULL DEFAULT 0,
  ignoruj_rozlicz_serwisu INT NOT NULL DEFAULT 0,
  przed_pierwszym_wydaniem INT NOT NULL DEFAULT 0,
  serwis_data TIMESTAMP NULL DEFAULT NULL,
  serwis_cykl_dni INT NOT NULL DEFAULT 0,
  serwis_alert_dni INT NOT NULL DEFAULT 0,
  miejsce VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (guid),
  KEY ix_instancje_towar (idntowr, magazyn),
  KEY ix_instancje_kod (kod_kreskowy),
  KEY ix_instancje_alert (show_alert)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- Order positions sent to the outside warehouse system are marked; the
-- per-warehouse stock of one goods reads its positions by goods and date.
ALTER TABLE oppo
  ADD COLUMN IF NOT EXISTS `exported` INT NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_oppo_towar_data (idntowr, datawystaw);

-- The shortage list of one warehouse reads the stock rows of that
-- warehouse by the index (Magazyn), the goods below their minimum by this.
ALTER TABLE TowrNg ADD INDEX IF NOT EXISTS ix_towrng_minimum (usluga, min_stan_alert);
