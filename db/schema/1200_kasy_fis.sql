-- The dictionary of fiscal cash registers: a register's name, its serial
-- port and terminal number, the interface type of its driver, the price
-- class it sells by, a description, the network address of a register on
-- the LAN and the longest goods name the register takes.
CREATE TABLE IF NOT EXISTS kasy_fis (
  idn INT NOT NULL AUTO_INCREMENT,
  nazwa VARCHAR(50) NOT NULL DEFAULT '',
  nr_com INT NOT NULL DEFAULT 0,
  nr_tem INT NOT NULL DEFAULT 0,
  typ_interfejsu INT NOT NULL DEFAULT 0,
  klasa_cenowa INT NOT NULL DEFAULT 0,
  opis VARCHAR(250) NOT NULL DEFAULT '',
  lan_info VARCHAR(150) NOT NULL DEFAULT '',
  max_dl_nazwy_tow INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
