-- Persons. Only the columns the profiles' owner repair uses: the person's
-- GUID and the key of the user account that belongs to the person.
CREATE TABLE IF NOT EXISTS osoby (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  idnuser VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_osoby_idnuser (idnuser)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
