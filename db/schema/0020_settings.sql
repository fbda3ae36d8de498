-- The shared settings store: one row per setting (path, key) and year; year
-- 0 holds the value for every year. The value sits in the column of its
-- kind; IdVal is the kind code of the column the row was made for.
-- Path, key and year are compared without regard to case (the table's
-- collation), and the unique key keeps one row per setting and year, so
-- stations that create a missing setting at once end with one row.
CREATE TABLE IF NOT EXISTS IReg (
  GUID VARCHAR(38) NOT NULL,
  IdPath VARCHAR(150) NOT NULL DEFAULT '',
  IdKey VARCHAR(50) NOT NULL DEFAULT '',
  Rok INT NOT NULL DEFAULT 0,
  IdVal INT NOT NULL DEFAULT 0,
  SecureLevel INT NOT NULL DEFAULT 0,
  ValueA VARCHAR(200) NULL,
  ValueI INT NULL,
  ValueN DOUBLE NULL,
  ValueB SMALLINT NULL,
  ValueD DATE NULL,
  ValueT TIME NULL,
  ValueX LONGTEXT NULL,
  ValueBlob LONGBLOB NULL,
  alocaltime TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Opis TEXT NULL,
  PRIMARY KEY (GUID),
  UNIQUE KEY IReg_Setting (IdPath, IdKey, Rok),
  -- the count of a key in any path and year (company data keys)
  KEY IReg_IdKey (IdKey),
  -- rows changed since the last read of the cache
  KEY IReg_alocaltime (alocaltime)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
