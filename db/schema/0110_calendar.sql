-- The calendar of working days: the days that differ from an ordinary week
-- (holidays, movable church days, days the firm marks working or free).
CREATE TABLE IF NOT EXISTS kalendarz (
  data DATE NOT NULL,
  swieto INT NOT NULL DEFAULT 0,
  roboczy INT NOT NULL DEFAULT 0,
  opis VARCHAR(250) NOT NULL DEFAULT '',
  RodzSwieta INT NOT NULL DEFAULT 0,
  PRIMARY KEY (data)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- One row per day of the year: the names celebrated that day and the
-- holidays falling on that date every year. od_roku is the first year a
-- yearly holiday applies (0: every year).
CREATE TABLE IF NOT EXISTS Kalendarium (
  dzien INT NOT NULL,
  miesiac INT NOT NULL,
  imiona VARCHAR(250) NOT NULL DEFAULT '',
  Imiona_short VARCHAR(250) NOT NULL DEFAULT '',
  swieto INT NOT NULL DEFAULT 0,
  NazwaSwieta VARCHAR(250) NOT NULL DEFAULT '',
  RodzSwieta INT NOT NULL DEFAULT 0,
  Info TEXT NULL,
  od_roku INT NOT NULL DEFAULT 0,
  PRIMARY KEY (dzien, miesiac)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
