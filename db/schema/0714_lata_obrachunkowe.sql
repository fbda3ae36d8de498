-- The fiscal years: idn is the year (the chart of accounts' Rok), nazwa
-- its name, databo the day of its opening balance, datazamkniecia the day
-- it was closed and databz the day of its closing balance.
CREATE TABLE IF NOT EXISTS lata_obrachunkowe (
  idn INT NOT NULL,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  databo DATE NULL DEFAULT NULL,
  datazamkniecia DATE NULL DEFAULT NULL,
  databz DATE NULL DEFAULT NULL,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
