-- The bases bookkeeping data are imported from: a name, the base's address
-- (Adres), the version of its program (wersja) and dbparams, the name of
-- the connection profile the station keeps for it. Neither column may hold
-- a password (a "password=", "pwd=" or "hasło=" pair, or a user and a
-- password in an address): the credentials stay in the station's own
-- settings, never in a table every workstation reads.
CREATE TABLE IF NOT EXISTS bazy_importu_fk (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL,
  Nazwa VARCHAR(100) NOT NULL DEFAULT '',
  Adres VARCHAR(250) NOT NULL DEFAULT '',
  wersja VARCHAR(20) NOT NULL DEFAULT '',
  dbparams VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  UNIQUE KEY ix_bazy_importu_fk_guid (GUID),
  CONSTRAINT ck_bazy_importu_fk_bez_hasel CHECK (
    CONCAT(Adres, ' ', dbparams) NOT REGEXP '(pass(word)?|passwd|pwd|has(l|ł)o)[[:space:]]*[=:]'
    AND Adres NOT REGEXP '//[^/@[:space:]]*:[^/@[:space:]]*@')
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
