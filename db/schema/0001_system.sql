-- The database version that the program checks at start-up.
CREATE TABLE IF NOT EXISTS wersja (
  id INT NOT NULL PRIMARY KEY,
  wersja VARCHAR(20) NOT NULL,
  data_zmiany DATETIME NOT NULL
) ENGINE=InnoDB;
