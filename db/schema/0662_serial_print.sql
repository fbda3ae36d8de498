-- Serial printing of the documents and orders ticked in a register: the user
-- picks a print kind, then one of its scenarios. A scenario belongs to one
-- print kind and sub-kind (0: none, the scenario is not offered for serial
-- printing); the kinds are named in rep_rodzaje_wydrukow.
ALTER TABLE rep_scenariusze
  ADD COLUMN IF NOT EXISTS rodzaj_wydruku INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS podrodzaj_wydruku INT NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS rep_rodzaje_wydrukow (
  rodzaj INT NOT NULL,
  podrodzaj INT NOT NULL DEFAULT 0,
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (rodzaj, podrodzaj)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
