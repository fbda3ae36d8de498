-- Departments of the company (the general dictionaries' "dzialy"): persons
-- belong to one by osoby.dzial; lists show opis.
CREATE TABLE IF NOT EXISTS dzialy (
  idn INT NOT NULL AUTO_INCREMENT,
  opis VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
